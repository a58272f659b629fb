#include "function_panel.h"

#include "contrast.h"
#include "answer_buttons.h"
#include "ui_helpers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

QGroupBox *group(QWidget *parent, const char *name, const QString &caption, QRect place)
{
    auto *g = new QGroupBox(caption, parent);
    g->setObjectName(QLatin1String(name));
    g->setGeometry(place);
    return g;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, QRect place)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(place);
    ui::setAccessibleName(b, caption.trimmed());
    return b;
}

QRadioButton *radio(QWidget *parent, const QString &name, const QString &caption, int x, int y)
{
    auto *r = new QRadioButton(caption, parent);
    r->setObjectName(name);
    r->move(x, y);
    r->adjustSize();
    ui::setAccessibleName(r, caption.trimmed());
    return r;
}

} // namespace

QCheckBox *PracticeFunctionPanel::check(QWidget *parent, const char *name, const QString &caption, int x, int y)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(QLatin1String(name));
    c->move(x, y);
    c->adjustSize();
    ui::setAccessibleName(c, caption.trimmed());
    return c;
}

PracticeFunctionPanel::PracticeFunctionPanel(QWidget *parent, const QString &programFolder)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlGongNeng"));
    setGeometry(744, 151, 265, 570);
    const QString caption = QStringLiteral("强化练习选项");
    GroupBoxNotebook = group(this, "GroupBoxNotebook", caption, {0, 3, 265, 45});
    CheckBoxAutoAddToNoteBook = check(GroupBoxNotebook, "CheckBoxAutoAddToNoteBook", QStringLiteral("自动添加错题   "), 8, 18);
    ButtonAddToNoteBook = button(GroupBoxNotebook, "ButtonAddToNoteBook", QStringLiteral("添加此题"), {150, 14, 90, 25});
    grpQiangHuaLianXi = group(this, "grpQiangHuaLianXi", caption, {0, 3, 265, 45});
    CheckBoxAutoRemove = check(grpQiangHuaLianXi, "CheckBoxAutoRemove", QStringLiteral("自动移除对题"), 8, 18);
    ButtonRemoveFromNoteBook = button(grpQiangHuaLianXi, "ButtonRemoveFromNoteBook", QStringLiteral("移除此题"), {116, 14, 70, 25});
    btnQingKongQuanBu = button(grpQiangHuaLianXi, "btnQingKongQuanBu", QStringLiteral("全部清空"), {190, 14, 70, 25});

    lblJieGuo = new QLabel(QStringLiteral("答题结果: "), this);
    lblJieGuo->setObjectName(QStringLiteral("lblJieGuo"));
    lblJieGuo->move(8, 66);
    imgResult = new QLabel(this);
    imgResult->setObjectName(QStringLiteral("imgResult"));
    imgResult->setGeometry(72, 58, 40, 30);
    if (ui::highContrast()) {
        // The result as a mark and a word in place of the coloured picture: room up to "参考答案".
        imgResult->setGeometry(70, 58, 56, 30);
        QFont mark = imgResult->font();
        mark.setBold(true);
        imgResult->setFont(mark);
    }
    lblCanKao = new QLabel(QStringLiteral("参考答案: "), this);
    lblCanKao->setObjectName(QStringLiteral("lblCanKao"));
    lblCanKao->move(128, 66);
    DBEditDaAn = new QLabel(this);
    DBEditDaAn->setObjectName(QStringLiteral("DBEditDaAn"));
    DBEditDaAn->setGeometry(192, 62, 70, 22);
    ui::setTextColor(DBEditDaAn, Qt::darkGreen);
    QFont bold = DBEditDaAn->font();
    bold.setBold(true);
    DBEditDaAn->setFont(bold);

    answers = new AnswerButtons(this, programFolder);
    Button1 = button(this, "Button1", QStringLiteral("上一题"), {8, 148, 111, 37});
    Button2 = button(this, "Button2", QStringLiteral("下一题"), {136, 148, 111, 37});

    grpTiShi = group(this, "grpTiShi", QStringLiteral("提示选项"), {0, 192, 265, 68});
    CheckBoxCanKao = check(grpTiShi, "CheckBoxCanKao", QStringLiteral("显示答案"), 8, 18);
    chkDuiCuo = check(grpTiShi, "chkDuiCuo", QStringLiteral("显示对错"), 96, 18);
    marking[0] = check(grpTiShi, "chkAllMiaoHong", QStringLiteral("答案描红"), 180, 18);
    marking[1] = check(grpTiShi, "chkOnlyErrMiaoHong", QStringLiteral("仅答错时答案描红"), 8, 42);
    marking[2] = check(grpTiShi, "chkBuMiaoHong", QStringLiteral("答案不描红"), 150, 42);

    grpYuYin = group(this, "grpYuYin", QStringLiteral("语音选项"), {0, 265, 265, 68});
    chkTiShiDuiCuo = check(grpYuYin, "chkTiShiDuiCuo", QStringLiteral("提示对错"), 8, 18);
    chkTiShiDaAn = check(grpYuYin, "chkTiShiDaAn", QStringLiteral("提示答案"), 96, 18);
    chkJinCuoShi = check(grpYuYin, "chkJinCuoShi", QStringLiteral("仅答错时"), 180, 18);
    chkTipKey = check(grpYuYin, "chkTipKey", QStringLiteral("逐题朗读答案"), 8, 42);

    grpAutoNextSet = group(this, "grpAutoNextSet", QStringLiteral("自动翻题"), {0, 338, 265, 48});
    const QString nextCaptions[] = {QStringLiteral("全部自动翻题"), QStringLiteral("仅答对时"), QStringLiteral("手动翻题")};
    for (int i = 0; i < 3; ++i)
        autoNext[i] = radio(grpAutoNextSet, PracticeOptions::nameOf(AutoNextMode(i)), nextCaptions[i], 8 + 92 * i, 20);
    // "全部自动翻题" is wider than its designed column: each radio starts after the one before.
    for (int i = 1; i < 3; ++i)
        autoNext[i]->move(qMax(autoNext[i]->x(), autoNext[i - 1]->geometry().right() + 1 + 4), autoNext[i]->y());
    grpTiJie = group(this, "grpTiJie", QStringLiteral("题解选项"), {0, 391, 265, 48});
    const QString explainCaptions[] = {QStringLiteral("逐题显示"), QStringLiteral("仅当答错时"), QStringLiteral("不显示")};
    for (int i = 0; i < 3; ++i)
        explain[i] = radio(grpTiJie, PracticeOptions::nameOf(ExplainMode(i)), explainCaptions[i], 8 + 88 * i, 20);
    for (int i = 1; i < 3; ++i)
        explain[i]->move(qMax(explain[i]->x(), explain[i - 1]->geometry().right() + 1 + 4), explain[i]->y());

    Button3 = button(this, "Button3", QStringLiteral("未答题"), {8, 445, 111, 37});
    ButtonDone = button(this, "ButtonDone", QStringLiteral("清除答题记录"), {136, 445, 111, 37});
    GroupBox2 = group(this, "GroupBox2", QStringLiteral("设置"), {0, 490, 265, 79});
    chkTiShi = check(GroupBox2, "chkTiShi", QStringLiteral("提示选项"), 8, 18);
    chkyuyin = check(GroupBox2, "chkyuyin", QStringLiteral("语音选项   "), 96, 18);
    CheckBoxFanTi = check(GroupBox2, "CheckBoxFanTi", QStringLiteral("自动翻题"), 184, 18);
    chkTiJie = check(GroupBox2, "chkTiJie", QStringLiteral("题解选项"), 8, 36);
    CheckBoxNotebook = check(GroupBox2, "CheckBoxNotebook", QStringLiteral("强化练习选项"), 96, 36);
    chkHuanYuanShangCiDaTiJieGuo = check(GroupBox2, "chkHuanYuanShangCiDaTiJieGuo", QStringLiteral("还原上次答题结果"), 8, 54);
}

QCheckBox *PracticeFunctionPanel::optionBox(PracticeOption o) const
{
    using O = PracticeOption;
    switch (o) {
    case O::NoteBook: return CheckBoxNotebook;
    case O::AutoAdd: return CheckBoxAutoAddToNoteBook;
    case O::AutoRemove: return CheckBoxAutoRemove;
    case O::Tip: return chkTiJie;
    case O::TiShi: return chkTiShi;
    case O::ShowKey: return CheckBoxCanKao;
    case O::ShowRW: return chkDuiCuo;
    case O::Voice: return chkyuyin;
    case O::VoiceRW: return chkTiShiDuiCuo;
    case O::VoiceKey: return chkTiShiDaAn;
    case O::VoiceOnlyCuo: return chkJinCuoShi;
    case O::VoiceEveryKey: return chkTipKey;
    case O::AutoNext: return CheckBoxFanTi;
    case O::HuanYuanJieGuo: return chkHuanYuanShangCiDaTiJieGuo;
    }
    return nullptr;
}

void PracticeFunctionPanel::bind(PracticeOptions &options, bool notebookMode)
{
    m_options = &options;
    m_notebookMode = notebookMode;
    auto refresh = [this] {
        for (int i = 0; i < PracticeOptionCount; ++i)
            optionBox(PracticeOption(i))->setChecked(m_options->on(PracticeOption(i)));
        for (int i = 0; i < 3; ++i) {
            marking[i]->setChecked(int(m_options->marking()) == i);
            autoNext[i]->setChecked(int(m_options->autoNextMode()) == i);
            explain[i]->setChecked(int(m_options->explainMode()) == i);
        }
        showGroups();
    };
    refresh();
    for (int i = 0; i < PracticeOptionCount; ++i) {
        connect(optionBox(PracticeOption(i)), &QCheckBox::clicked, this, [this, i, refresh](bool on) {
            m_options->set(PracticeOption(i), on);
            refresh();   // one option may change another
            emit optionsChanged();
        });
    }
    for (int i = 0; i < 3; ++i) {
        connect(marking[i], &QCheckBox::clicked, this, [this, i, refresh](bool on) {
            const bool accepted = m_options->setMarkingBox(MarkingMode(i), on);
            refresh();
            if (!accepted)
                emit markingRefused();
        });
        connect(autoNext[i], &QRadioButton::clicked, this, [this, i] { m_options->setAutoNextMode(AutoNextMode(i)); });
        connect(explain[i], &QRadioButton::clicked, this, [this, i] {
            m_options->setExplainMode(ExplainMode(i));
            emit optionsChanged();
        });
    }
}

void PracticeFunctionPanel::showGroups()
{
    using O = PracticeOption;
    const bool notebook = m_options->on(O::NoteBook);
    GroupBoxNotebook->setVisible(!m_notebookMode && notebook);
    grpQiangHuaLianXi->setVisible(m_notebookMode && notebook);
    grpTiShi->setVisible(m_options->on(O::TiShi));
    grpYuYin->setVisible(m_options->on(O::Voice));
    grpAutoNextSet->setVisible(m_options->on(O::AutoNext));
    grpTiJie->setVisible(m_options->on(O::Tip));
    lblCanKao->setVisible(m_options->on(O::ShowKey));
    DBEditDaAn->setVisible(m_options->on(O::ShowKey));
    lblJieGuo->setVisible(m_options->on(O::ShowRW));
}

void PracticeFunctionPanel::useLowScreenLayout()
{
    move(x(), 0);
    grpTiShi->move(0, 187);
    QWidget *chain[] = {grpTiShi, grpYuYin, grpAutoNextSet, grpTiJie, Button3};
    for (int i = 1; i < 5; ++i)
        chain[i]->move(chain[i]->x(), chain[i - 1]->geometry().bottom() + 1 + 5);
    ButtonDone->move(ButtonDone->x(), Button3->y());
    GroupBox2->move(0, Button3->geometry().bottom() + 1 + 5);
}
