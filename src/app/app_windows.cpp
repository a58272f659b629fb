#include "app_windows.h"

#include "dialogs.h"
#include "exam_window.h"
#include "login_help_window.h"
#include "main_window.h"
#include "pic_detail_window.h"
#include "practice_window.h"
#include "program_context.h"
#include "services.h"
#include "settings_forms.h"
#include "settings_window.h"
#include "start_window.h"
#include "tip_set_btn_window.h"
#include "tip_window.h"

static void initResources()
{
    // The window pictures live in a static library: register them explicitly.
    Q_INIT_RESOURCE(resources);
}

AppWindows::AppWindows(ProgramContext &context, Dialogs &dialogs, Services &services)
    : env{context, dialogs, services}
{
    initResources();
}

AppWindows::~AppWindows()
{
    // The windows that follow others first; the start window last, as it owns the run.
    m_showPicDetail.reset();
    m_tipSetBtn.reset();
    m_tip.reset();
    m_review.reset();
    m_loginHelp.reset();
    m_set.reset();
    m_test.reset();
    m_main.reset();
    m_login.reset();
}

bool AppWindows::createAll()
{
    m_login = std::make_unique<TFormLogin>(env);
    login = m_login.get();
    if (!login->startupError().isEmpty())
        return false;
    connectStartWindow();
    applyStartPreview();
    return true;
}

void AppWindows::applyStartPreview()
{
    // What loading the settings window typed into the pass line is stored at start, as before
    // that window was made on demand; a wrong stored value is reported when the window opens.
    const settings_forms::PassLineInput passLine = settings_forms::loadedPassLine(env.ctx.settings);
    if (passLine.kind == settings_forms::PassLineInput::Store)
        env.ctx.settings.writeNumber(keys::JiGeXian, passLine.value);
    // The loaded settings act on the start window as a change in the settings window would.
    const settings_forms::StartPreview p = settings_forms::loadedStartPreview(env.ctx.settings);
    if (!login->previewTitle(p.title))
        env.dialogs.message(login, QStringLiteral("错误"), settings_forms::TitleTooWideMessage, Dialogs::Icon::Critical);
    login->previewButtons(p.hideHelp, p.hideSet);
    login->previewTextBar(p.textBar, p.inFront, p.scrollText);
    if (p.scrollSpeed != 25)
        login->setScrollSpeed(p.scrollSpeed);
}

void AppWindows::closeIfVisible(QWidget *window)
{
    if (window && window->isVisible())
        window->close();
}

TFormMain *AppWindows::mainWindow()
{
    if (m_main)
        return m_main.get();
    m_main = std::make_unique<TFormMain>(env);
    TFormMain *main = m_main.get();
    QObject::connect(main, &TFormMain::closed, login, &TFormLogin::mainWindowClosed);
    QObject::connect(main, &TFormMain::closed, main, [this] { closeIfVisible(m_test.get()); });
    QObject::connect(main, &TFormMain::practiceWindowCloseRequested, main, [this] { closeIfVisible(m_review.get()); });
    QObject::connect(main, &TFormMain::practiceRequested, main, [this](const PracticeSet &set, const QString &tag) {
        TFormReView *practice = newPracticeWindow();
        QObject::connect(practice, &TFormReView::recordsChanged, m_main.get(), &TFormMain::refreshStatistics);
        practice->startPractice(set, tag);
        practice->show();
        practice->raise();
    });
    QObject::connect(main, &TFormMain::examRequested, main, [this] {
        TFormTest *exam = newExamWindow();
        exam->showExam();
        exam->raise();
    });
    QObject::connect(main, &TFormMain::examRestoreRequested, main, [this] {
        TFormTest *exam = examWindow();
        exam->setWindowState(exam->windowState() & ~Qt::WindowMinimized);
        exam->show();
        exam->raise();
        exam->activateWindow();
    });
    connectExamToMain();
    return main;
}

void AppWindows::connectExamToMain()
{
    if (!m_main || !m_test)
        return;
    QObject::connect(m_test.get(), &TFormTest::closed, m_main.get(), &TFormMain::examWindowClosed);
    QObject::connect(m_test.get(), &TFormTest::handedIn, m_main.get(), &TFormMain::refreshStatistics);
}

TFormTest *AppWindows::examWindow()
{
    return m_test ? m_test.get() : newExamWindow();
}

TFormReView *AppWindows::practiceWindow()
{
    return m_review ? m_review.get() : newPracticeWindow();
}

TFormReView *AppWindows::newPracticeWindow()
{
    if (m_review)
        m_review->close();
    m_review = std::make_unique<TFormReView>(env);
    QObject::connect(m_review.get(), &TFormReView::pictureDetailRequested, m_review.get(),
                     [this](const QString &file) { picDetailWindow()->showPicture(file); });
    return m_review.get();
}

TFormTest *AppWindows::newExamWindow()
{
    if (m_test) {
        m_test->disconnect();
        m_test->close();
    }
    m_test = std::make_unique<TFormTest>(env);
    TFormTest *test = m_test.get();
    connectExamToMain();
    QObject::connect(test, &TFormTest::pictureDetailRequested, test,
                     [this](const QString &file) { picDetailWindow()->showPicture(file); });
    if (m_set)
        QObject::connect(m_set.get(), &TfrmSet::examModeChanged, test, &TFormTest::setTestMode);
    QObject::connect(test, &TFormTest::examModeSettingsRequested, test, [this] {
        // Through the start window's gate (the password is asked where one is set), without
        // the start window's hidden-spot tip, which would cover the settings.
        login->openSettingsGated();
        if (!m_set || !m_set->isVisible())
            return;
        QRect frame = m_set->frameGeometry();
        frame.moveCenter(m_test->frameGeometry().center());
        m_set->move(frame.topLeft());
        m_set->showTitleFuncTab();
        m_set->raise();
    });
    return test;
}

TfrmSet *AppWindows::settingsWindow()
{
    if (m_set)
        return m_set.get();
    // What the settings show before they are saved appears on the main window as well.
    TFormMain *main = mainWindow();
    m_set = std::make_unique<TfrmSet>(env);
    TfrmSet *set = m_set.get();
    if (m_test)
        QObject::connect(set, &TfrmSet::examModeChanged, m_test.get(), &TFormTest::setTestMode);
    QObject::connect(set, &TfrmSet::softTitleChanged, login, [this](const QString &title) {
        if (!login->previewTitle(title))
            m_set->titleTooWide();
        m_main->previewTitle(title);
    });
    QObject::connect(set, &TfrmSet::startButtonsChanged, login, &TFormLogin::previewButtons);
    QObject::connect(set, &TfrmSet::textBarChanged, login, &TFormLogin::previewTextBar);
    QObject::connect(set, &TfrmSet::scrollTextChanged, login, &TFormLogin::previewScrollText);
    QObject::connect(set, &TfrmSet::scrollSpeedChanged, login, &TFormLogin::setScrollSpeed);
    QObject::connect(set, &TfrmSet::modulesChanged, main, &TFormMain::previewModules);
    QObject::connect(set, &TfrmSet::reviewModuleChanged, main, &TFormMain::previewReviewModule);
    QObject::connect(set, &TfrmSet::schoolPreviewChanged, main, [this](const SchoolPreview &school) {
        m_main->previewSchool(school.fullName, school.web, school.picture, school.introduction);
    });
    QObject::connect(set, &TfrmSet::personalPreviewChanged, main, &TFormMain::previewPersonal);
    QObject::connect(set, &TfrmSet::mainBesideRequested, main, [this] {
        if (m_main->isVisible())
            return;
        m_main->show();
        m_main->raise();
        m_main->move(0, (env.services.screen->size().height() - m_main->frameGeometry().height()) / 2);
        // Beside the main window where the screen has room, else at the screen's right edge
        // over it: "保存设置" must stay within reach.
        const QRect area = env.services.screen->availableGeometry();
        const QSize frame = m_set->frameGeometry().size();
        const int x = qMax(area.left(), qMin(m_main->frameGeometry().width(), area.right() + 1 - frame.width()));
        const int y = qMax(area.top(), qMin(m_set->y(), area.bottom() + 1 - frame.height()));
        m_set->move(x, y);
    });
    return set;
}

TFormLoginHelp *AppWindows::loginHelpWindow()
{
    if (!m_loginHelp)
        m_loginHelp = std::make_unique<TFormLoginHelp>(env.ctx.settings);
    return m_loginHelp.get();
}

TFormTip *AppWindows::tipWindow()
{
    if (!m_tip) {
        m_tip = std::make_unique<TFormTip>(env.ctx.settings);
        QObject::connect(m_tip.get(), &BalloonWindow::dismissed, login, &TFormLogin::stopSettingsTip);
    }
    return m_tip.get();
}

TFormTipSetBtn *AppWindows::tipSetBtnWindow()
{
    if (!m_tipSetBtn) {
        m_tipSetBtn = std::make_unique<TFormTipSetBtn>(env.ctx.settings);
        QObject::connect(m_tipSetBtn.get(), &BalloonWindow::dismissed, login, &TFormLogin::stopHiddenSpotTip);
    }
    return m_tipSetBtn.get();
}

TFormShowPicDetail *AppWindows::picDetailWindow()
{
    if (!m_showPicDetail)
        m_showPicDetail = std::make_unique<TFormShowPicDetail>();
    return m_showPicDetail.get();
}

void AppWindows::connectStartWindow()
{
    QObject::connect(login, &TFormLogin::bankEntered, login, [this](const bank_selection::BankChoice &choice) {
        TFormMain *main = mainWindow();
        main->showBank(choice);
        main->show();
        main->raise();
    });
    QObject::connect(login, &TFormLogin::studyWindowsCloseRequested, login, [this] {
        closeIfVisible(m_main.get());
        closeIfVisible(m_test.get());
        closeIfVisible(m_review.get());
    });
    QObject::connect(login, &TFormLogin::settingsRequested, login, [this](int besideX) {
        closeIfVisible(m_tip.get());
        TfrmSet *set = settingsWindow();
        const int screenHeight = env.services.screen->size().height();
        set->move(besideX, (screenHeight - set->frameGeometry().height()) / 2);
        set->show();
        set->raise();
    });
    QObject::connect(login, &TFormLogin::helpRequested, login, [this](bool once) {
        TFormLoginHelp *help = loginHelpWindow();
        if (once && help->isVisible())
            return;
        help->show();
        help->raise();
    });
    QObject::connect(login, &TFormLogin::settingsTipWanted, login, [this](const QPoint &anchor) {
        TFormTip *tip = tipWindow();
        tip->move(anchor);
        if (!tip->isVisible())
            tip->show();
    });
    QObject::connect(login, &TFormLogin::hiddenSpotTipWanted, login, [this](const QPoint &anchor) {
        TFormTipSetBtn *balloon = tipSetBtnWindow();
        balloon->move(anchor.x() - balloon->width(), anchor.y());
        if (!balloon->isVisible())
            balloon->show();
    });
}
