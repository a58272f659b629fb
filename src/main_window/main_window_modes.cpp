// The main window's study modes: the direct modes, the chapter and topic lists and the web label.
#include "main_window.h"

#include "practice_sets.h"
#include "program_context.h"
#include "selection_panel.h"
#include "services.h"
#include "ui_helpers.h"
#include "text_helpers.h"

#include <QPushButton>
#include <QUrl>

bool TFormMain::bankUsable()
{
    if (m_env.ctx.currentBankCode.isEmpty()) {
        warn(QStringLiteral("提示"), QStringLiteral("请先在开始窗口选择题库类型。"));
        return false;
    }
    return true;
}

void TFormMain::warn(const QString &title, const QString &text)
{
    m_env.dialogs.message(this, title, text, Dialogs::Icon::Warning);
}

void TFormMain::showSelection(bool front)
{
    if (front) {
        pnlSelectTestItem->show();
        pnlSelectTestItem->raise();
    } else {
        pnlLogo->raise();
        pnlSelectTestItem->lower();
        pnlSelectTestItem->hide();
    }
    pnlTip->raise();
}

void TFormMain::startDirect(const QString &tag)
{
    emit practiceWindowCloseRequested();
    PracticeModeTag = tag;
    showSelection(false);
    if (!bankUsable())
        return;
    PracticeSet set;
    int questions = 0;
    if (!ui::runAction(this, m_env.dialogs, [&] {
            set = practice_sets::directModeSet(m_env.ctx.db, m_env.ctx.currentBankCode, tag, m_env.ctx.clock->now());
            if (!set.isEmpty())
                questions = practice_sets::questionCount(m_env.ctx.db, set);
        }))
        return;
    if (set.isEmpty()) {
        warn(QStringLiteral("提示"), QStringLiteral("当前题库中没有启用任何章节，无法开始练习。"));
        return;
    }
    // An empty notebook would open a practice window with nothing to do: the learner stays here.
    if (questions == 0 && tag == QLatin1String(keys::practice::QiangHuaPage)) {
        m_env.dialogs.message(this, QStringLiteral("提示"), QStringLiteral("错题本中没有题目"),
                              Dialogs::Icon::Information);
        return;
    }
    practiceSet = set;
    emit practiceRequested(practiceSet, PracticeModeTag);
}

void TFormMain::btnShunXuLianXi1Click()
{
    startDirect(QLatin1String(keys::practice::StudyPage));
}

void TFormMain::btnSuiJiLianXi1Click()
{
    startDirect(QLatin1String(keys::practice::SuiJiPage));
}

void TFormMain::btnQiangHuaLianXi1Click()
{
    startDirect(QLatin1String(keys::practice::QiangHuaPage));
}

void TFormMain::btnZhiNengFuXiClick()
{
    startDirect(QLatin1String(keys::practice::ZhiNengFuXiPage));
}

void TFormMain::btnMoNiKaoShi1Click()
{
    emit practiceWindowCloseRequested();
    if (m_examWindowOpen) {
        emit examRestoreRequested();
        return;
    }
    showSelection(false);
    if (!bankUsable())
        return;
    m_examWindowOpen = true;
    emit examRequested();
}

void TFormMain::btnZhangJieLianXiClick()
{
    PracticeModeTag = QLatin1String(keys::practice::ZhangJiePage);
    showSelection(true);
    if (!bankUsable())
        return;
    ui::runAction(this, m_env.dialogs,
                  [&] { pnlSelectTestItem->setEntries(practice_sets::chapters(m_env.ctx.db, m_env.ctx.currentBankCode)); });
}

void TFormMain::btnZhuanXiangClick()
{
    PracticeModeTag = QLatin1String(keys::practice::ZhuanXiangPage);
    showSelection(true);
    if (!bankUsable())
        return;
    ui::runAction(this, m_env.dialogs, [&] {
        const practice_sets::TopicList list = practice_sets::topics(m_env.ctx.db, m_env.ctx.currentBankCode);
        pnlSelectTestItem->setEntries(list.entries);
        if (!list.refusedColumns.isEmpty())
            warn(QStringLiteral("提示"), QStringLiteral("专项练习配置中的字段名“%1”不是有效的专项字段，这些专项已跳过。\n请用 qbank 检查题库。")
                                           .arg(list.refusedColumns.join(QStringLiteral("”、“"))));
    });
}

void TFormMain::btnZhangJieShunXuClick(const QString &buttonName)
{
    emit practiceWindowCloseRequested();
    const bool random = buttonName == QLatin1String("btnZhangJieSuiJi");
    const bool chapters = PracticeModeTag == QLatin1String(keys::practice::ZhangJiePage);
    if (!chapters && PracticeModeTag != QLatin1String(keys::practice::ZhuanXiangPage))
        return;
    const QString noneTitle = QStringLiteral("提示：未选择章节");
    if (pnlSelectTestItem->entries().isEmpty()) {
        warn(noneTitle, QStringLiteral("至少要选择一个章节才能开始学习!"));
        return;
    }
    const QVector<practice_sets::SelectionEntry> ticked = pnlSelectTestItem->ticked();
    if (ticked.isEmpty()) {
        warn(noneTitle, QStringLiteral("至少要选择一个章节!"));
        return;
    }
    const QString bank = m_env.ctx.currentBankCode;
    const bool started = ui::runAction(this, m_env.dialogs, [&] {
        practiceSet = chapters ? practice_sets::startChapters(m_env.ctx.settings, bank, ticked, random)
                                 : practice_sets::startTopics(m_env.ctx.db, m_env.ctx.settings, bank, ticked, random);
    });
    if (!started)
        return;
    emit practiceRequested(practiceSet, PracticeModeTag);
    pnlSelectTestItem->hide();
}

void TFormMain::lblJiaXiaoWangZhiClick()
{
    const bool personal = m_env.ctx.settings.isPersonalMode();
    const QString address = SchoolWebAddress(m_env.ctx.settings.text(personal ? keys::GeRenWangZhi : keys::JiaXiaoWangZhi));
    // Only web addresses are opened; anything else typed into the settings is ignored.
    m_env.services.urls->open(QUrl(address));
}

