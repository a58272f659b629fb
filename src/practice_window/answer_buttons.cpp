#include "answer_buttons.h"

#include "media_files.h"
#include "practice_run.h"
#include "ui_helpers.h"
#include "accessibility.h"

#include <QLabel>
#include <QPushButton>

namespace {
const char *const ButtonNames[] = {"btnA", "btnB", "btnC", "btnD"};
const QString Letters = QStringLiteral("ABCD");
} // namespace

AnswerButtons::AnswerButtons(QWidget *panel, QString programFolder)
    : QObject(panel)
    , m_folder(std::move(programFolder))
{
    for (int i = 0; i < 4; ++i) {
        auto *b = new QPushButton(panel);
        b->setObjectName(QLatin1String(ButtonNames[i]));
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::TabFocus);   // Tab and Space answer without the mouse
        connect(b, &QPushButton::clicked, this, [this, i] { emit clicked(i); });
        btn[i] = b;
    }
    btnDuoXuanTiJiaoDaAn = new QPushButton(QStringLiteral("选择完毕"), panel);
    btnDuoXuanTiJiaoDaAn->setObjectName(QStringLiteral("btnDuoXuanTiJiaoDaAn"));
    ui::setAccessibleName(btnDuoXuanTiJiaoDaAn, QStringLiteral("选择完毕"));
    connect(btnDuoXuanTiJiaoDaAn, &QPushButton::clicked, this, &AnswerButtons::submitted);
    lblDuoXuantiTip = new QLabel(QStringLiteral("多选题:选完选项后请点【选择完毕】按钮"), panel);
    lblDuoXuantiTip->setObjectName(QStringLiteral("lblDuoXuantiTip"));
    ui::setTextColor(lblDuoXuantiTip, Qt::darkGreen);
    lblDuoXuantiTip->adjustSize();
    layoutFor(question_types::Choice);
    showChosen(question_types::Choice, {});
}

void AnswerButtons::layoutFor(const QString &type)
{
    const int top = 92, height = 37;
    if (type == question_types::TrueFalse) {
        m_trueFalse = true;
        btn[0]->hide();
        btn[1]->hide();
        btn[2]->setGeometry(40, top, 81, height);
        btn[3]->setGeometry(152, top, 81, height);
        btn[2]->show();
        btn[3]->show();
        btnDuoXuanTiJiaoDaAn->hide();
        lblDuoXuantiTip->hide();
    } else if (type == question_types::Choice || type == question_types::MultipleChoice) {
        m_trueFalse = false;
        const bool multiple = type == question_types::MultipleChoice;
        for (int i = 0; i < 4; ++i) {
            btn[i]->setGeometry(multiple ? 8 + 44 * i : 8 + 64 * i, top, multiple ? 37 : 57, height);
            btn[i]->show();
        }
        btnDuoXuanTiJiaoDaAn->setVisible(multiple);
        lblDuoXuantiTip->setVisible(multiple);
        if (multiple) {
            btnDuoXuanTiJiaoDaAn->setGeometry(184, top + height - 25, 65, 25);
            lblDuoXuantiTip->move(btnDuoXuanTiJiaoDaAn->geometry().right() + 1 - lblDuoXuantiTip->width(), top + height + 3);
        }
    } else {
        // A type without buttons of its own: none of another question's stay behind.
        for (QWidget *w : {static_cast<QWidget *>(btn[0]), static_cast<QWidget *>(btn[1]), static_cast<QWidget *>(btn[2]),
                           static_cast<QWidget *>(btn[3]), static_cast<QWidget *>(btnDuoXuanTiJiaoDaAn),
                           static_cast<QWidget *>(lblDuoXuantiTip)})
            w->hide();
    }
    for (int i = 0; i < 4; ++i)
        btn[i]->setIconSize(btn[i]->size());
}

void AnswerButtons::showChosen(const QString &type, const std::array<bool, 4> &selected)
{
    if (type == question_types::TrueFalse) {
        setBitmap(2, selected[2] ? QStringLiteral("ZQ2.bmp") : QStringLiteral("ZQ1.bmp"), QStringLiteral("正确"));
        setBitmap(3, selected[3] ? QStringLiteral("CW2.bmp") : QStringLiteral("CW1.bmp"), QStringLiteral("错误"));
    } else {
        for (int i = 0; i < 4; ++i)
            setBitmap(i, QStringLiteral("%1%2.bmp").arg(Letters.at(i).toLower()).arg(selected[i] ? 2 : 1), Letters.at(i));
    }
    // The chosen picture is a pressed look; a reader is told in words.
    for (int i = 0; i < 4; ++i)
        ui::tellDescription(btn[i], selected[i] ? QStringLiteral("已选") : QString());
}

void AnswerButtons::setAnswersEnabled(bool enabled)
{
    for (QPushButton *b : btn)
        b->setEnabled(enabled);
    btnDuoXuanTiJiaoDaAn->setEnabled(enabled);
}

void AnswerButtons::setBitmap(int button, const QString &name, const QString &word)
{
    QPushButton *b = btn[button];
    ui::setAccessibleName(b, word);
    b->setCheckable(false);
    if (m_bitmap[button] == name)
        return;
    m_bitmap[button] = name;
    const QPixmap pixmap = picture(name);
    b->setIcon(pixmap);
    b->setText(pixmap.isNull() ? word : QString());
}

QPixmap AnswerButtons::picture(const QString &name)
{
    auto it = m_cache.constFind(name);
    if (it == m_cache.constEnd())
        it = m_cache.insert(name, ui::sharpPicture(media_files::buttonPicture(m_folder, name),
                                                   media_files::buttonPicture(m_folder, ui::doubleSizeName(name))));
    return *it;
}
