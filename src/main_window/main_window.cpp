// The main window of a chosen bank: study modes, statistics, school branding, study pages.
#include "main_window.h"

#include "contrast.h"
#include "fonts.h"
#include "practice_sets.h"
#include "program_context.h"
#include "remote_page_browser.h"
#include "score_chart.h"
#include "selection_panel.h"
#include "study_groups.h"
#include "services.h"
#include "study_statistics.h"
#include "text_helpers.h"
#include "ui_helpers.h"
#include "web_page.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The window and pnlMain both use this width, and the minimum size never goes below it.
constexpr int DesignWidth = 1020;

} // namespace

TFormMain::TFormMain(WindowEnv &env)
    : m_env(env)
{
    setObjectName(QStringLiteral("TFormMain"));
    setWindowTitle(QStringLiteral("Morlisset"));
    // Closing this window does not by itself end the application; closeEvent emits closed() for
    // others to act on.
    setAttribute(Qt::WA_QuitOnClose, false);
    ui::setWhiteBackground(this);
    resize(DesignWidth, 741);
    setMinimumSize(DesignWidth, 600);
    buildControls();
    // This starts with the full layout; FormShow chooses between compact and full from the screen
    // height on each show.
    applyLayout(false);
    ui::suppressRightClicks(this);

    m_notice = new WebPageFetch(this);
    connect(m_notice, &WebPageFetch::finished, this, &TFormMain::noticePageArrived);
    // What the settings change shows at once.
    connect(&m_env.ctx.settings, &SettingsModel::changed, this, [this] {
        if (isVisible())
            refreshStatistics();
    });
}

void TFormMain::buildControls()
{
    pnlMain = new QWidget(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    ui::setWhiteBackground(pnlMain);

    lblSoftTitle = new QLabel(pnlMain);
    lblSoftTitle->setObjectName(QStringLiteral("lblSoftTitle"));
    lblSoftTitle->setFont(pixelFont("宋体", 24, true));
    ui::setTextColor(lblSoftTitle, QColor(0, 0, 128));

    pgc1 = new QTabWidget(pnlMain);
    pgc1->setObjectName(QStringLiteral("pgc1"));
    ts1 = new QWidget;
    ts1->setObjectName(QStringLiteral("ts1"));
    ts2 = new QWidget;
    ts2->setObjectName(QStringLiteral("ts2"));
    ts3 = new QWidget;
    ts3->setObjectName(QStringLiteral("ts3"));
    ts5 = new QWidget;
    ts5->setObjectName(QStringLiteral("ts5"));
    pgc1->addTab(ts1, QStringLiteral("科目一"));
    // Tab 0 holds the study-mode board. Tabs 1–3 are kept in m_pages, so setPageVisible,
    // isPageVisible and loadStudyPage find them by widget as pages 0–2, not by tab index.
    m_pages[0] = ts2;
    m_pages[1] = ts3;
    m_pages[2] = ts5;
    const char *titles[] = {"科目二", "科目三", "相关知识"};
    // These are pointers to the member pointers, so the loop fills wbKM2, wbKM3 and wbXGZS in
    // place.
    QTextBrowser **browsers[] = {&wbKM2, &wbKM3, &wbXGZS};
    const char *browserNames[] = {"wbKM2", "wbKM3", "wbXGZS"};
    for (int i = 0; i < 3; ++i) {
        auto *layout = new QVBoxLayout(m_pages[i]);
        layout->setContentsMargins(0, 0, 0, 0);
        *browsers[i] = new QTextBrowser(m_pages[i]);
        (*browsers[i])->setObjectName(QLatin1String(browserNames[i]));
        (*browsers[i])->setAccessibleName(QString::fromUtf8(titles[i]));
        (*browsers[i])->setOpenLinks(false);
        layout->addWidget(*browsers[i]);
        pgc1->addTab(m_pages[i], QString::fromUtf8(titles[i]));
    }
    // This matches m_tabWidth's starting value of 249.
    setTabWidth(249);
    // A study tab's file is loaded each time that tab becomes current, including on a switch back.
    // Tab 0 matches no entry in m_pages and loads nothing.
    connect(pgc1, &QTabWidget::currentChanged, this, [this](int index) {
        for (int i = 0; i < 3; ++i)
            if (pgc1->widget(index) == m_pages[i])
                loadStudyPage(i);
    });

    pnlMainBoard = new QWidget(ts1);
    pnlMainBoard->setObjectName(QStringLiteral("pnlMainBoard"));
    ui::setWhiteBackground(pnlMainBoard);

    grpXueXiMoShi = new QGroupBox(QStringLiteral("选择学习模式"), pnlMainBoard);
    grpXueXiMoShi->setObjectName(QStringLiteral("grpXueXiMoShi"));
    grpXueXiMoShi->setGeometry(0, 0, 966, 57);
    // These arrays run in parallel: index i gives the object name, caption and click handler of
    // modeButtons[i]. Each button starts 150 pixels right of the one before, from x = 40, so the
    // sixth starts at 790.
    const char *names[] = {"btnZhangJieLianXi", "btnShunXuLianXi", "btnSuiJiLianXi", "btnZhuanXiang", "btnMoNiKaoShi", "btnQiangHuaLianXi"};
    const char *captions[] = {"章节练习", "顺序练习", "随机练习", "专项练习", "模拟考试", "错题练习"};
    void (TFormMain::*handlers[])() = {&TFormMain::btnZhangJieLianXiClick, &TFormMain::btnShunXuLianXi1Click,
                                       &TFormMain::btnSuiJiLianXi1Click, &TFormMain::btnZhuanXiangClick,
                                       &TFormMain::btnMoNiKaoShi1Click, &TFormMain::btnQiangHuaLianXi1Click};
    for (int i = 0; i < 6; ++i) {
        modeButtons[i] = new QPushButton(QString::fromUtf8(captions[i]), grpXueXiMoShi);
        modeButtons[i]->setObjectName(QLatin1String(names[i]));
        modeButtons[i]->setGeometry(40 + i * 150, 18, 105, 33);
        connect(modeButtons[i], &QPushButton::clicked, this, handlers[i]);
    }
    // These are named aliases of the same six buttons, not new widgets.
    btnZhangJieLianXi = modeButtons[0];
    btnShunXuLianXi = modeButtons[1];
    btnSuiJiLianXi = modeButtons[2];
    btnZhuanXiang = modeButtons[3];
    btnMoNiKaoShi = modeButtons[4];
    btnQiangHuaLianXi = modeButtons[5];
    btnZhiNengFuXi = new QPushButton(QStringLiteral("智能复习"), pnlMainBoard);
    btnZhiNengFuXi->setObjectName(QStringLiteral("btnZhiNengFuXi"));
    btnZhiNengFuXi->setToolTip(QStringLiteral("先复习快要忘记的题，再学没做过的题"));
    connect(btnZhiNengFuXi, &QPushButton::clicked, this, &TFormMain::btnZhiNengFuXiClick);
    btnMoNiKaoShi->setFont(pixelFont("宋体", 12, true));
    ui::setTextColor(btnMoNiKaoShi, Qt::red);
    btnMoNiKaoShi->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(ui::textColour(Qt::red).name()));

    pnlLogo = new QWidget(pnlMainBoard);
    pnlLogo->setObjectName(QStringLiteral("pnlLogo"));
    ui::setWhiteBackground(pnlLogo);
    // The statistics and school groups create their own children; the lines below only keep
    // pointers to them under the window's field names.
    grpXueXiTongJiXinXi = new StatisticsGroup(pnlLogo);
    pnlStudyGaiKuang = grpXueXiTongJiXinXi->pnlStudyGaiKuang;
    edtStudyTimes = grpXueXiTongJiXinXi->edtStudyTimes;
    edtStudyProcess = grpXueXiTongJiXinXi->edtStudyProcess;
    edtAveScore = grpXueXiTongJiXinXi->edtAveScore;
    edtNumberInNotebook = grpXueXiTongJiXinXi->edtNumberInNotebook;
    mmoStudyTips = grpXueXiTongJiXinXi->mmoStudyTips;
    chtStudyHistory = grpXueXiTongJiXinXi->chtStudyHistory;
    connect(grpXueXiTongJiXinXi, &StatisticsGroup::tipsClicked, this, &TFormMain::mmoStudyTipsClick);
    connect(chtStudyHistory, &ScoreChart::pointerMoved, this, &TFormMain::chtStudyHistoryMouseMove);
    grpJiaXiaoMoShi = new SchoolGroup(pnlLogo);
    imgJiaXiao = grpJiaXiaoMoShi->imgJiaXiao;
    lblJiaXiaoQuanCheng = grpJiaXiaoMoShi->lblJiaXiaoQuanCheng;
    mmoJiaXiaoJianJie = grpJiaXiaoMoShi->mmoJiaXiaoJianJie;

    // applyLayout gives the selection panel pnlLogo's geometry, so the two occupy the same place.
    // Its start request goes to btnZhangJieShunXuClick with the button name it carries.
    pnlSelectTestItem = new SelectionPanel(pnlMainBoard);
    connect(pnlSelectTestItem, &SelectionPanel::startRequested, this, &TFormMain::btnZhangJieShunXuClick);

    pnlTip = new QWidget(pnlMainBoard);
    pnlTip->setObjectName(QStringLiteral("pnlTip"));
    auto *tipLayout = new QVBoxLayout(pnlTip);
    tipLayout->setContentsMargins(0, 0, 0, 0);
    wbTip = new RemotePageBrowser(pnlTip);
    wbTip->setObjectName(QStringLiteral("wbTip"));
    wbTip->setAccessibleName(QStringLiteral("最新通知"));
    tipLayout->addWidget(wbTip);
    // The notice strip starts hidden; noticePageArrived decides whether it is shown.
    pnlTip->hide();

    imgTip = new QLabel(pnlMainBoard);
    imgTip->setObjectName(QStringLiteral("imgTip"));
    imgTip->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(20, 20));
    ui::setAccessibleName(imgTip, QStringLiteral("说明"));
    lblKaoShiShuoMing = new QLabel(pnlMainBoard);
    lblKaoShiShuoMing->setObjectName(QStringLiteral("lblKaoShiShuoMing"));
    lblKaoShiShuoMing->setWordWrap(true);
    lblKaoShiShuoMing->setFont(pixelFont("宋体", 14));

    lblJiaXiaoWangZhi = new QLabel(pnlMain);
    lblJiaXiaoWangZhi->setObjectName(QStringLiteral("lblJiaXiaoWangZhi"));
    lblJiaXiaoWangZhi->setCursor(Qt::PointingHandCursor);
    ui::setAccessibleName(lblJiaXiaoWangZhi, QStringLiteral("驾校网址"));
    // eventFilter makes the address label clickable by turning a left-button release on it into
    // lblJiaXiaoWangZhiClick.
    lblJiaXiaoWangZhi->installEventFilter(this);
    lblBanQuanXinXi = new QLabel(pnlMain);
    lblBanQuanXinXi->setObjectName(QStringLiteral("lblBanQuanXinXi"));

    edtSoftVol = new QLineEdit(pnlMain);
    edtSoftVol->setObjectName(QStringLiteral("edtSoftVol"));
    edtSoftVol->setReadOnly(true);
    edtSoftVol->setFrame(false);
    ui::setTextColor(edtSoftVol, Qt::blue);
    ui::setAccessibleName(edtSoftVol, QStringLiteral("当前版本"));
    edtSoftVolNew = new QLineEdit(pnlMain);
    edtSoftVolNew->setObjectName(QStringLiteral("edtSoftVolNew"));
    edtSoftVolNew->setReadOnly(true);
    edtSoftVolNew->setFrame(false);
    ui::setTextColor(edtSoftVolNew, Qt::red);
    ui::setAccessibleName(edtSoftVolNew, QStringLiteral("最新版本"));
    // It stays hidden until FormShow finds that the latest version is newer.
    edtSoftVolNew->hide();
}

// There are two fixed layouts: compact for screens under 768 pixels high, full otherwise.
// pnlSelectTestItem copies pnlLogo's geometry, so pnlLogo must be placed first. The notice strip
// sits 10 pixels below the statistics height; in the full layout that is 62 + 375 + 10 = 447.
void TFormMain::applyLayout(bool compact)
{
    m_compact = compact;
    const int mainHeight = compact ? 570 : 720;
    pnlMain->resize(DesignWidth, mainHeight);
    setMinimumSize(DesignWidth, compact ? 570 : 600);
    lblSoftTitle->move(lblSoftTitle->x(), compact ? 5 : 12);
    // Four tabs of 249 pixels fit side by side.
    pgc1->setGeometry(10, compact ? 35 : 56, 1000, compact ? 483 : 600);
    pnlMainBoard->setGeometry(10, 0, 966, compact ? 453 : 540);
    const int logoHeight = compact ? 333 : 433;
    const int statsHeight = compact ? 285 : 375;
    pnlLogo->setGeometry(10, 62, 945, logoHeight);
    pnlSelectTestItem->setGeometry(pnlLogo->geometry());
    pnlSelectTestItem->setListHeight(statsHeight);
    grpXueXiTongJiXinXi->applyLayout(compact);
    grpJiaXiaoMoShi->applyLayout(compact);
    pnlTip->setGeometry(10, pnlLogo->y() + statsHeight + 10, 945, 41);
    // Below the notice strip, and on a low screen high enough that both lines of the
    // description stay inside the page.
    const int descriptionTop = compact ? 401 : 494;
    imgTip->setGeometry(10, descriptionTop, 24, 24);
    lblKaoShiShuoMing->setGeometry(40, descriptionTop, 800, 44);
    // Under the last column of the mode row, beside the exam description.
    btnZhiNengFuXi->setGeometry(851, descriptionTop, 105, 33);

    // The footer rows are placed from the page control's bottom. In the full layout that bottom is
    // 56 + 600 = 656, with the address at 676 and the footer at 689. In the compact layout it is
    // 35 + 483 = 518, with the address at 518 and the footer at 533.
    const int pageBottom = pgc1->y() + pgc1->height();
    const int webTop = compact ? pageBottom : pageBottom + 20;
    lblJiaXiaoWangZhi->move(lblJiaXiaoWangZhi->x(), webTop);
    // The footer sits 15 below the page control on a low screen, 13 below the address otherwise.
    lblBanQuanXinXi->move(lblBanQuanXinXi->x(), compact ? pageBottom + 15 : webTop + 13);
    edtSoftVol->setGeometry(24, webTop, 160, 20);
    edtSoftVolNew->setGeometry(190, webTop, 200, 20);
}

void TFormMain::showBank(const bank_selection::BankChoice &choice)
{
    setTabWidth(choice.tabs.tabWidth);
    pgc1->setTabText(0, choice.tabs.firstTabCaption);
    for (int page = 0; page < 3; ++page)
        setPageVisible(page, choice.tabs.pagesVisible[page]);
    lblKaoShiShuoMing->setText(choice.description);
    setStudyTimes(choice.studyTimes);
    // Only the minimised bit is cleared, so a maximised window comes back maximised.
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
}

void TFormMain::setStudyTimes(const QString &times)
{
    edtStudyTimes->setText(times);
}

void TFormMain::setTabWidth(int width)
{
    // m_tabWidth keeps the width asked for, while the style sheet is given width - 2: 249 becomes
    // 247px.
    m_tabWidth = width;
    // The style's width is the whole drawn tab: no padding, margin or border adds to it.
    // In the high-contrast look the chosen tab is drawn inverted, its border in the text colour.
    const QString chosen = ui::highContrast() ? QStringLiteral("background: %1; color: %2;")
                                                    .arg(ui::textColour(Qt::black).name(), ui::backgroundColour(Qt::white).name())
                                              : QStringLiteral("background: white;");
    pgc1->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab { width: %1px; height: 30px; padding: 0px; margin: 0px; border: 1px solid %2; }"
                       "QTabBar::tab:selected { %3 }")
            .arg(width - 2)
            .arg(ui::textColour(QColor(0xb8, 0xc0, 0xc8)).name(), chosen));
}

void TFormMain::setPageVisible(int page, bool visible)
{
    // A page outside 0–2 is ignored, as is a page whose widget is not a tab of pgc1.
    if (page < 0 || page > 2)
        return;
    const int index = pgc1->indexOf(m_pages[page]);
    if (index >= 0)
        pgc1->setTabVisible(index, visible);
}

bool TFormMain::isPageVisible(int page) const
{
    // This returns false when the page's widget is not a tab of pgc1.
    const int index = pgc1->indexOf(m_pages[page]);
    return index >= 0 && pgc1->isTabVisible(index);
}

void TFormMain::loadStudyPage(int page)
{
    static const char *suffix[] = {"km2.html", "km3.html", "xgzs.html"};
    QTextBrowser *browsers[] = {wbKM2, wbKM3, wbXGZS};
    // The name is "xg/", then the current bank code, then the suffix: bank code A on page 1 gives
    // xg/Akm3.html. m_env.ctx.path then resolves it to a file.
    const QString name = QStringLiteral("xg/") + m_env.ctx.currentBankCode + QLatin1String(suffix[page]);
    const QString file = m_env.ctx.path(name);
    if (QFileInfo::exists(file)) {
        browsers[page]->clear();
        browsers[page]->setSource(QUrl::fromLocalFile(file));
        // Clearing and then reloading makes the browser read the file again, even when setSource
        // is given the same URL as on an earlier visit.
        browsers[page]->reload();
    } else {
        // A missing file shows an in-page message that names it, HTML-escaped.
        browsers[page]->setHtml(QStringLiteral("<html><body><h3>找不到学习资料</h3><p>文件 %1 不存在，请重新安装本软件或联系驾校。</p></body></html>")
                                    .arg(name.toHtmlEscaped()));
    }
}

void TFormMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only a non-spontaneous show runs FormShow, meaning one caused by the program rather than by
    // the window system, such as restoring from the task bar.
    if (!event->spontaneous())
        FormShow();
}

void TFormMain::FormShow()
{
    const SettingsModel &s = m_env.ctx.settings;
    const QSize screen = m_env.services.screen->size();
    // A screen under 768 pixels high gives the compact layout; a 1366×720 screen, for example, is
    // compact.
    applyLayout(screen.height() < 768);
    if (s.flag(keys::MainMaxWindow)) {
        // Maximising is queued, so it runs from the event loop after this show completes rather
        // than during it.
        QMetaObject::invokeMethod(this, [this] { setWindowState(windowState() | Qt::WindowMaximized); }, Qt::QueuedConnection);
    } else {
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
        // The height is 570 when compact and 741 otherwise, the same as the constructor's size.
        resize(DesignWidth, m_compact ? 570 : 741);
    }
    ui::centreWindow(this, m_env.services.screen->availableGeometry());
    pnlMain->move(ui::centred(width(), pnlMain->width()), ui::centred(height(), pnlMain->height()));
    pgc1->setCurrentWidget(ts1);
    showSelection(false);
    arrangeModeButtons();

    edtSoftVol->setText(QStringLiteral("当前版本:") + ProgramContext::SoftwareVersion);
    const QString latest = m_env.ctx.latestVersion;
    if (!latest.isEmpty()) {
        // isNewerVersion gives no value when the two versions cannot be compared. In that case
        // edtSoftVolNew keeps its previous text and visibility.
        if (const std::optional<bool> newer = study_statistics::isNewerVersion(ProgramContext::SoftwareVersion, latest)) {
            edtSoftVolNew->setText(QStringLiteral("最新版本:") + latest);
            edtSoftVolNew->setVisible(*newer);
        }
    }
    // A new fetch starts on every show; its result arrives in noticePageArrived.
    m_notice->fetch(QUrl(s.text(keys::NoticeUrl)));
    lblSoftTitle->setText(s.text(keys::SoftTitle));
    lblSoftTitle->adjustSize();
    // adjustSize fits the label to the new text first, so the centring uses the real width.
    lblSoftTitle->move(ui::centred(pnlMain->width(), lblSoftTitle->width()), lblSoftTitle->y());
    applyMode();
    refreshStatistics();
}

// ---- window events ----

bool TFormMain::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release on the address label is consumed; every other event goes on to
    // the base filter.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == lblJiaXiaoWangZhi) {
            lblJiaXiaoWangZhiClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFormMain::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Every activation recomputes the statistics, so figures changed while another window was
    // active show up here.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        refreshStatistics();
    } else if (event->type() == QEvent::WindowStateChange) {
        const auto *change = static_cast<QWindowStateChangeEvent *>(event);
        // The maximised setting follows the window. Becoming maximised writes 1. Leaving maximised
        // writes 0, but not when the window is now minimised, so a maximised window that is
        // minimised still comes back maximised on the next show.
        const bool wasMax = change->oldState() & Qt::WindowMaximized;
        const bool isMax = windowState() & Qt::WindowMaximized;
        if (isMax && !wasMax)
            m_env.ctx.settings.write(keys::MainMaxWindow, QStringLiteral("1"));
        else if (wasMax && !isMax && !(windowState() & Qt::WindowMinimized))
            m_env.ctx.settings.write(keys::MainMaxWindow, QStringLiteral("0"));
    }
}

void TFormMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // qMax(0, …) keeps pnlMain's top-left inside the window when the window is smaller than the
    // panel. For example, a window 560 high holding the 570-high compact panel would otherwise put
    // it at y = -5.
    pnlMain->move(qMax(0, ui::centred(width(), pnlMain->width())), qMax(0, ui::centred(height(), pnlMain->height())));
    lblSoftTitle->move(ui::centred(pnlMain->width(), lblSoftTitle->width()), lblSoftTitle->y());
}

void TFormMain::closeEvent(QCloseEvent *event)
{
    // The connection reopens with the next statement.
    m_env.ctx.db.close();
    // The close is always accepted, and closed() is emitted after the database connection has been
    // closed.
    event->accept();
    emit closed();
}
