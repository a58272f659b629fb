#include "key_scheme_page.h"

#include "keyboard_schemes.h"
#include "read_aloud_settings.h"
#include "dialogs.h"
#include "program_context.h"
#include "ui_helpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Where the sixteen labels sit over the keypad picture (4 columns × 5 rows of keys).
const QPoint KeyCells[16] = {{1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2},
                             {1, 2}, {2, 2}, {0, 3}, {1, 3}, {2, 3}, {0, 4}, {2, 4}, {3, 3}};
const char *const BoxCaptions[18] = {"A:", "B:", "C:", "D:", "√:", "×:", "上题:", "下题:", "交卷:", "第一题:", "最后题:",
                                     "第41题:", "未答题:", "确认开始:", "确认交卷:", "朗读:", "重读:", "读题解:"};

} // namespace

KeySchemePage::KeySchemePage(WindowEnv &env, QWidget *parent)
    : QWidget(parent)
    , m_env(env)
{
    setObjectName(QStringLiteral("tsShortKeySet"));
    auto *layout = new QVBoxLayout(this);

    imgKeyBoard = new QLabel(this);
    imgKeyBoard->setObjectName(QStringLiteral("imgKeyBoard"));
    imgKeyBoard->setFixedSize(220, 270);
    imgKeyBoard->setScaledContents(true);
    imgKeyBoard->setPixmap(ui::designPicture(QStringLiteral(":/ui/keypad.png")));
    const char *names[16] = {"lblKeyChu", "lblKeyCheng", "lblKeyJian", "lblKey7", "lblKey8", "lblKey9", "lblKeyJia", "lblKey4",
                             "lblKey5", "lblKey6", "lblKey1", "lblKey2", "lblKey3", "lblKey0", "lblKeyDot", "lblKeyEnter"};
    for (int i = 0; i < 16; ++i) {
        keypadLabels[i] = new QLabel(imgKeyBoard);
        keypadLabels[i]->setObjectName(QLatin1String(names[i]));
        keypadLabels[i]->setAlignment(Qt::AlignCenter);
        keypadLabels[i]->setGeometry(KeyCells[i].x() * 55, KeyCells[i].y() * 54 + 34, 55, 18);
        ui::setTextColor(keypadLabels[i], Qt::red);
    }
    auto *top = new QHBoxLayout;
    top->addWidget(imgKeyBoard);

    auto *schemes = new QGroupBox(QStringLiteral("键盘方案"), this);
    auto *schemeLayout = new QVBoxLayout(schemes);
    for (int i = 0; i < 6; ++i) {
        rbFangAn[i] = new QRadioButton(i < 5 ? QStringLiteral("方案%1").arg(i + 1) : QStringLiteral("自定义"), schemes);
        rbFangAn[i]->setObjectName(QStringLiteral("rbFangAn%1").arg(i + 1));
        schemeLayout->addWidget(rbFangAn[i]);
        connect(rbFangAn[i], &QRadioButton::clicked, this, [this, i] { rbFangAn1Click(i + 1); });
    }
    rbFangAn[0]->setChecked(true);
    top->addWidget(schemes);
    layout->addLayout(top);

    auto *keysGroup = new QGroupBox(QStringLiteral("设定按键"), this);
    auto *grid = new QGridLayout(keysGroup);
    const QStringList &commands = keyboard_schemes::commands();
    for (int i = 0; i < int(keyBoxes.size()); ++i) {
        auto *caption = new QLabel(QString::fromUtf8(BoxCaptions[i]), keysGroup);
        keyBoxes[i] = new QLineEdit(keysGroup);
        keyBoxes[i]->setObjectName(QStringLiteral("edt") + commands.at(i));
        keyBoxes[i]->setMaxLength(5);
        keyBoxes[i]->setReadOnly(true); // the key released is written, not typed text
        keyBoxes[i]->installEventFilter(this);
        caption->setBuddy(keyBoxes[i]);
        grid->addWidget(caption, i / 3, (i % 3) * 2);
        grid->addWidget(keyBoxes[i], i / 3, (i % 3) * 2 + 1);
    }
    layout->addWidget(keysGroup);
    btnSaveShortKey = new QPushButton(QStringLiteral("保存设置"), this);
    btnSaveShortKey->setObjectName(QStringLiteral("btnSaveShortKey"));
    connect(btnSaveShortKey, &QPushButton::clicked, this, &KeySchemePage::btnSaveShortKeyClick);
    readAloud = new ReadAloudSettings(env, this);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(readAloud, 1);
    bottom->addSpacing(24);
    bottom->addWidget(btnSaveShortKey, 0, Qt::AlignBottom);
    layout->addLayout(bottom);
    ShowSchemeKeypadLabels(1);
    SetEdtKeyEnable();
}

QLineEdit *KeySchemePage::box(const QString &command) const
{
    const qsizetype i = keyboard_schemes::commands().indexOf(command);
    return i < 0 ? nullptr : keyBoxes[i];
}

void KeySchemePage::ShowSchemeKeypadLabels(int scheme)
{
    const std::array<QString, 16> labels = keyboard_schemes::keypadLabels(scheme);
    for (int i = 0; i < 16; ++i)
        keypadLabels[i]->setText(labels[i]);
}

void KeySchemePage::tsShortKeySetShow()
{
    const int stored = m_env.ctx.settings.number(keys::FangAn);
    if (stored >= 1 && stored <= 6) {
        rbFangAn[stored - 1]->setChecked(true);
        SelectedScheme = QString::number(stored);
    }
    ShowSchemeKeypadLabels(SelectedScheme.toInt());
    SetEdtKeyEnable();
    readAloud->load();
}

void KeySchemePage::rbFangAn1Click(int scheme)
{
    ShowSchemeKeypadLabels(scheme);
    SelectedScheme = QString::number(scheme);
    SetEdtKeyEnable();
    if (scheme == 6)
        for (QLineEdit *b : keyBoxes)
            b->clear();
}

void KeySchemePage::SetEdtKeyEnable()
{
    const bool custom = rbFangAn[5]->isChecked();
    for (int i = 0; i < int(keyBoxes.size()); ++i) {
        keyBoxes[i]->setEnabled(custom);
        if (i < 12 || i >= 15)   // the jumps' and confirmations' boxes keep their colour
            ui::setTextColor(keyBoxes[i], custom ? Qt::black : Qt::gray);
        keyBoxes[i]->setText(custom ? keyboard_schemes::ReadShortKeyLabel(m_env.ctx.settings, keyboard_schemes::commands().at(i))
                                    : QString());
    }
}

void KeySchemePage::btnSaveShortKeyClick()
{
    SettingsModel &s = m_env.ctx.settings;
    const int scheme = SelectedScheme.toInt();
    // A key with two commands would lose one of them in the exam: refuse it and say which.
    const QString clash = keyboard_schemes::keyClash(keyboard_schemes::schemeCodes(scheme, s));
    if (!clash.isEmpty()) {
        m_env.dialogs.message(this, QStringLiteral("保存失败"), clash, Dialogs::Icon::Critical);
        return;
    }
    // Success is reported only when the file took every value.
    auto report = [this](bool written) {
        if (written)
            m_env.dialogs.message(this, QStringLiteral("提示"), QStringLiteral("键盘设置保存成功！"), Dialogs::Icon::Information);
        else
            m_env.dialogs.message(this, QStringLiteral("失败"), QStringLiteral("保存失败！请关闭软件重试！"), Dialogs::Icon::Critical);
    };
    if (scheme >= 1 && scheme <= 5) {
        bool written = s.write(keys::FangAn, SelectedScheme);
        for (const auto &[command, value] : keyboard_schemes::fixedSchemeValues(scheme))
            written = written && s.write(keys::named(QLatin1String(keys::ShortKeySection), command), value);
        report(written);
        return;
    }
    for (const char *required : {"A", "B", "C", "D", "Dui", "Cuo", "ShangTi", "XiaTi", "JiaoJuan"}) {
        if (box(QLatin1String(required))->text().isEmpty()) {
            m_env.dialogs.message(this, QStringLiteral("保存失败"), QStringLiteral("有未设定的按键，请设定全部按键后再保存！"),
                                  Dialogs::Icon::Critical);
            return;
        }
    }
    report(s.write(keys::FangAn, QStringLiteral("6")));
}

bool KeySchemePage::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit || !std::count(keyBoxes.begin(), keyBoxes.end(), edit))
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        edit->clear(); // every key is pressed anew
    } else if (event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->isAutoRepeat())
            return true;
        const int code = key_codes::virtualKeyFromQt(key->key(), key->modifiers());
        QString label;
        switch (code) {
        case 13: label = QStringLiteral("Enter"); break;
        case 37: label = QStringLiteral("←"); break;
        case 38: label = QStringLiteral("↑"); break;
        case 39: label = QStringLiteral("→"); break;
        case 40: label = QStringLiteral("↓"); break;
        case 33: label = QStringLiteral("PgUp"); break;
        case 34: label = QStringLiteral("PgDn"); break;
        case 35: label = QStringLiteral("End"); break;
        case 36: label = QStringLiteral("Home"); break;
        default: label = key->text().toUpper(); break;
        }
        edit->setText(label);
        if (code != 0 && !label.isEmpty())
            m_env.ctx.settings.write(keys::named(QLatin1String(keys::ShortKeySection), edit->objectName().mid(3)), QStringLiteral("%1|%2").arg(code).arg(label));
        return true;
    } else if (event->type() == QEvent::KeyPress) {
        return true; // the release decides
    }
    return QWidget::eventFilter(watched, event);
}
