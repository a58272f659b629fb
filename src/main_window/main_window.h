#pragma once

#include "bank_selection.h"
#include "practice_set.h"
#include "window_env.h"

#include <QWidget>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class SchoolGroup;
class ScoreChart;
class StatisticsGroup;
class SelectionPanel;
class WebPageFetch;

// The main window of a chosen bank: study modes, chapter and topic lists, statistics with the
// score chart, the school's branding, the study pages and the notice strip.
class TFormMain : public QWidget
{
    Q_OBJECT
public:
    explicit TFormMain(WindowEnv &env);

    // The hand-over of the practice being started.
    PracticeSet practiceSet;
    QString PracticeModeTag;

    // An exam asked for from here is open: the exam button brings it back instead.
    bool examWindowOpen() const { return m_examWindowOpen; }

    QWidget *pnlMain = nullptr;
    QLabel *lblSoftTitle = nullptr;
    QLabel *lblJiaXiaoWangZhi = nullptr;
    QLabel *lblBanQuanXinXi = nullptr;
    QTabWidget *pgc1 = nullptr;
    QWidget *ts1 = nullptr;
    QWidget *ts2 = nullptr;
    QWidget *ts3 = nullptr;
    QWidget *ts5 = nullptr;
    QWidget *pnlMainBoard = nullptr;
    QLabel *lblKaoShiShuoMing = nullptr;
    QLabel *imgTip = nullptr;
    QGroupBox *grpXueXiMoShi = nullptr;
    // 章节练习, 顺序练习, 随机练习, 专项练习, 模拟考试, 错题练习
    std::array<QPushButton *, 6> modeButtons{};
    QPushButton *btnZhangJieLianXi = nullptr;
    QPushButton *btnShunXuLianXi = nullptr;
    QPushButton *btnSuiJiLianXi = nullptr;
    QPushButton *btnZhuanXiang = nullptr;
    QPushButton *btnMoNiKaoShi = nullptr;
    QPushButton *btnQiangHuaLianXi = nullptr;
    // "智能复习": the review queue; it stands apart so the six keep their places.
    QPushButton *btnZhiNengFuXi = nullptr;
    SelectionPanel *pnlSelectTestItem = nullptr;
    QWidget *pnlLogo = nullptr;
    StatisticsGroup *grpXueXiTongJiXinXi = nullptr;
    QWidget *pnlStudyGaiKuang = nullptr;
    QLineEdit *edtStudyTimes = nullptr;
    QLineEdit *edtStudyProcess = nullptr;
    QLineEdit *edtAveScore = nullptr;
    QLineEdit *edtNumberInNotebook = nullptr;
    QPlainTextEdit *mmoStudyTips = nullptr;
    ScoreChart *chtStudyHistory = nullptr;
    SchoolGroup *grpJiaXiaoMoShi = nullptr;
    QLabel *imgJiaXiao = nullptr;
    QLabel *lblJiaXiaoQuanCheng = nullptr;
    QPlainTextEdit *mmoJiaXiaoJianJie = nullptr;
    QWidget *pnlTip = nullptr;
    QTextBrowser *wbTip = nullptr;
    QTextBrowser *wbKM2 = nullptr;
    QTextBrowser *wbKM3 = nullptr;
    QTextBrowser *wbXGZS = nullptr;
    QLineEdit *edtSoftVol = nullptr;
    QLineEdit *edtSoftVolNew = nullptr;

    // Shows what a chosen bank offers: tabs, description and the visit count; a minimised
    // window comes back.
    void showBank(const bank_selection::BankChoice &choice);
    void setStudyTimes(const QString &times);

    // What the settings window shows before it is saved.
    void previewTitle(const QString &title);
    void previewModules(const std::array<bool, 6> &shown);
    void previewReviewModule(bool shown);
    void previewSchool(const QString &fullName, const QString &web, const QString &picture, const QString &introduction);
    void previewPersonal(const QString &web, const QString &school);

    // Tab width and the visibility of pages 1–3 ("科目二", "科目三", "相关知识").
    void setTabWidth(int width);
    void setPageVisible(int page, bool visible);
    bool isPageVisible(int page) const;
    int tabWidth() const { return m_tabWidth; }

public slots:
    void btnZhangJieLianXiClick();
    void btnShunXuLianXi1Click();
    void btnSuiJiLianXi1Click();
    void btnZhuanXiangClick();
    void btnMoNiKaoShi1Click();
    void btnQiangHuaLianXi1Click();
    void btnZhiNengFuXiClick();
    void btnZhangJieShunXuClick(const QString &buttonName);
    void lblJiaXiaoWangZhiClick();
    void mmoStudyTipsClick();
    // Recomputes the statistics, the tip and the chart from the database.
    void refreshStatistics();
    void FormShow();
    // The notice page arrived (or failed): show the strip only for the expected page.
    void noticePageArrived(bool ok, const QByteArray &body, const QString &contentType);
    void chtStudyHistoryMouseMove(const QPoint &chartPos);
    // The exam window closed: the exam button opens a new one.
    void examWindowClosed() { m_examWindowOpen = false; }

signals:
    // The learner closed the window: the bank is left and its exam ends.
    void closed();
    // A practice over this set starts in a new practice window; the one showing closes first.
    void practiceRequested(const PracticeSet &set, const QString &modeTag);
    void practiceWindowCloseRequested();
    void examRequested();
    void examRestoreRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void applyLayout(bool compact);
    void applyMode();
    void arrangeModeButtons();
    void arrangeModeButtons(const std::array<bool, 6> &visible);
    void centreFooter();
    void loadStudyPage(int page);
    void startDirect(const QString &tag);
    bool bankUsable();
    void showSelection(bool front);
    void warn(const QString &title, const QString &text);

    WindowEnv &m_env;
    bool m_examWindowOpen = false;
    int m_tabWidth = 249;
    QWidget *m_pages[3] = {};
    WebPageFetch *m_notice = nullptr;
    bool m_compact = false;
};
