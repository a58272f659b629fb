// The main window's display: mode and school branding, module buttons, statistics and chart,
// the notice strip and the previews of the settings window.
#include "main_window.h"

#include "program_context.h"
#include "score_chart.h"
#include "study_groups.h"
#include "services.h"
#include "study_statistics.h"
#include "text_helpers.h"
#include "ui_helpers.h"
#include "web_page.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>

void TFormMain::applyMode()
{
    const SettingsModel &s = m_env.ctx.settings;
    const bool personal = s.isPersonalMode();
    if (personal) {
        setWindowTitle(QStringLiteral("欢迎使用Dravenko"));
        lblJiaXiaoWangZhi->setText(s.text(keys::GeRenWangZhi));
        lblBanQuanXinXi->setText(s.text(keys::GeRenJiaXiaoQuanCheng));
    } else {
        const QString school = s.text(keys::JiaXiaoQuanCheng);
        setWindowTitle(QStringLiteral("欢迎您到") + school + QStringLiteral("学习"));
        lblJiaXiaoWangZhi->setText(s.text(keys::JiaXiaoWangZhi));
        lblBanQuanXinXi->setText(school);
        // The settings keep the picture's file name; the file lies with the learner's files or is shipped.
        const QString chosen = s.text(keys::JiaXiaoPic);
        grpJiaXiaoMoShi->showSchool(school, m_env.ctx.picturePath(chosen.isEmpty() ? QStringLiteral("jx.jpg") : chosen),
                                    introductionFromSetting(s.text(keys::JiaXiaoJianJie)) + QLatin1Char('\n')
                                        + s.text(keys::JiaXiaoLianXiFangShi) + QLatin1Char('\n') + s.text(keys::JiaXiaoDiZhi),
                                    15);
    }
    centreFooter();
    if (!s.flag(keys::ZuiXinTongZhi))
        pnlTip->hide();
}

void TFormMain::arrangeModeButtons()
{
    const SettingsModel &s = m_env.ctx.settings;
    // Personal mode offers every module.
    const bool school = !s.isPersonalMode();
    arrangeModeButtons({!school || s.flag(keys::ZhangJieBtn), !school || s.flag(keys::ShunXuBtn), !school || s.flag(keys::SuiJiBtn),
                        !school || s.flag(keys::ZhuanXiangBtn), !school || s.flag(keys::MoNiBtn), !school || s.flag(keys::CuoTiBtn)});
    previewReviewModule(!school || s.flag(keys::ZhiNengFuXiBtn));
}

void TFormMain::previewReviewModule(bool shown)
{
    btnZhiNengFuXi->setVisible(shown);
}

void TFormMain::previewModules(const std::array<bool, 6> &shown)
{
    arrangeModeButtons(shown);
}

void TFormMain::previewTitle(const QString &title)
{
    lblSoftTitle->setText(title);
    lblSoftTitle->adjustSize();
    lblSoftTitle->move(pgc1->x() + ui::centred(pgc1->width(), lblSoftTitle->width()), lblSoftTitle->y());
}

void TFormMain::previewSchool(const QString &fullName, const QString &web, const QString &picture, const QString &introduction)
{
    lblJiaXiaoWangZhi->setText(web);
    lblBanQuanXinXi->setText(fullName);
    centreFooter();
    // While editing, the memo holds an empty line more and scrolls from 14 lines.
    grpJiaXiaoMoShi->showSchool(fullName, m_env.ctx.picturePath(picture.isEmpty() ? QStringLiteral("jx.jpg") : picture), introduction, 14);
}

void TFormMain::previewPersonal(const QString &web, const QString &school)
{
    lblJiaXiaoWangZhi->setText(web);
    lblBanQuanXinXi->setText(school);
    centreFooter();
}

void TFormMain::centreFooter()
{
    for (QLabel *label : {lblJiaXiaoWangZhi, lblBanQuanXinXi}) {
        label->adjustSize();
        label->move(pgc1->x() + ui::centred(pgc1->width(), label->width()), label->y());
    }
}

void TFormMain::arrangeModeButtons(const std::array<bool, 6> &visible)
{
    const auto lefts = ArrangeModeButtons(visible);
    if (!lefts)
        return; // the settings never store "no module"; keep the design places
    for (int i = 0; i < ModeButtonCount; ++i) {
        modeButtons[i]->setVisible(visible[i]);
        if (visible[i])
            modeButtons[i]->move((*lefts)[i], modeButtons[i]->y());
    }
}

void TFormMain::refreshStatistics()
{
    if (m_env.ctx.currentBankCode.isEmpty())
        return;
    StudyFigures f;
    if (!ui::runAction(this, m_env.dialogs,
                       [&] {
                           f = study_statistics::compute(m_env.ctx.db, m_env.ctx.settings, m_env.ctx.currentBankCode);
                           study_statistics::addMemoryFigures(f, m_env.ctx.db, m_env.ctx.currentBankCode,
                                                              m_env.ctx.bankPartFilter, m_env.ctx.clock->now());
                       }))
        return;
    grpJiaXiaoMoShi->setVisible(f.showSchool);
    grpXueXiTongJiXinXi->setVisible(!f.showSchool);
    grpXueXiTongJiXinXi->showFigures(f);
}

void TFormMain::chtStudyHistoryMouseMove(const QPoint &chartPos)
{
    const QRect frame = frameGeometry();
    chtStudyHistory->setValuesShown(study_statistics::barValuesShown(chartPos.x(), chartPos.y(), frame.left(), frame.top(),
                                                                     m_env.services.screen->size().height()));
}

void TFormMain::mmoStudyTipsClick()
{
    btnMoNiKaoShi->setFocus();
}

void TFormMain::noticePageArrived(bool ok, const QByteArray &body, const QString &contentType)
{
    const QString html = ok ? web_page::decode(body, contentType) : QString();
    const bool expected = ok && web_page::title(html) == m_env.ctx.settings.text(keys::NoticeTitle);
    if (expected)
        wbTip->setHtml(html);
    pnlTip->setVisible(expected && m_env.ctx.settings.flag(keys::ZuiXinTongZhi));
}
