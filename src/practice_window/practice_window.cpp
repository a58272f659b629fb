// The practice window TFormReView: board, header line, question and explanation boxes, picture
// panel and function panel; lifecycle, drawing the run's state, keys and font buttons.
#include "practice_window.h"

#include "answer_buttons.h"
#include "fonts.h"
#include "function_panel.h"
#include "keyboard_schemes.h"
#include "media_files.h"
#include "offline_label.h"
#include "picture_panel.h"
#include "program_context.h"
#include "question_repository.h"
#include "read_aloud_switch.h"
#include "services.h"
#include "ui_helpers.h"
#include "accessibility.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace {
// The board's fixed size in pixels; the constructor places every control at absolute positions
// inside it, and resizeEvent centres it in a larger window.
constexpr int BoardWidth = 1020, BoardHeight = 730;

// Sizes the label to its text with adjustSize, so the header's next lambda can read the label's
// final width before it places the widget after it.
QLabel *label(QWidget *parent, const char *name, const QString &text, int x, int y)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(pixelFont("宋体", 16));
    l->move(x, y);
    l->adjustSize();
    return l;
}
} // namespace

TFormReView::TFormReView(WindowEnv &env)
    : m_env(env)
{
    setObjectName(QStringLiteral("TFormReView"));
    setWindowTitle(QStringLiteral("考题学习"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowFlag(Qt::Window);
    ui::setWhiteBackground(this);
    const QString folder = env.ctx.folder;

    PanelMainBoard = new QWidget(this);
    PanelMainBoard->setObjectName(QStringLiteral("PanelMainBoard"));
    PanelMainBoard->setGeometry(0, 0, BoardWidth, BoardHeight);
    ui::setWhiteBackground(PanelMainBoard);
    LabelStuInfo = label(PanelMainBoard, "LabelStuInfo", QStringLiteral("考生信息:    "), 10, 4);
    int x = 10;
    // Places a widget on the header row at y 28 from the running x, then advances x by the
    // widget's width plus gap; e.g. a label 24 pixels wide at x 10 with gap 0 puts the next widget
    // at x 34. Each widget must have its final size before it is passed in.
    auto next = [&](QWidget *w, int gap = 4) { w->move(x, 28); x += w->width() + gap; };
    next(label(PanelMainBoard, "lblDi", QStringLiteral("第 "), 0, 0), 0);
    edtDiDao = new QLineEdit(PanelMainBoard);
    edtDiDao->setObjectName(QStringLiteral("edtDiDao"));
    edtDiDao->setFont(pixelFont("宋体", 16));
    edtDiDao->resize(56, 22);
    ui::setAccessibleName(edtDiDao, QStringLiteral("题目序号"));
    next(edtDiDao, 0);
    next(label(PanelMainBoard, "lblDao", QStringLiteral("道 "), 0, 0), 12);
    next(label(PanelMainBoard, "lblGong", QStringLiteral("共 "), 0, 0), 0);
    DBEditGongDao = label(PanelMainBoard, "DBEditGongDao", QString(), 0, 0);
    DBEditGongDao->resize(48, 22);
    next(DBEditGongDao, 0);
    next(label(PanelMainBoard, "lblDao2", QStringLiteral("道 "), 0, 0), 12);
    next(label(PanelMainBoard, "lblTiHao", QStringLiteral("题号: "), 0, 0), 0);
    DBEditTiHao = label(PanelMainBoard, "DBEditTiHao", QString(), 0, 0);
    DBEditTiHao->resize(80, 22);
    next(DBEditTiHao, 12);
    next(label(PanelMainBoard, "lblTiXing", QStringLiteral("题型: "), 0, 0), 0);
    DBEditTiXing = label(PanelMainBoard, "DBEditTiXing", QString(), 0, 0);
    DBEditTiXing->resize(64, 22);
    next(DBEditTiXing, 12);
    LabelWeiZuoDa = label(PanelMainBoard, "LabelWeiZuoDa", QStringLiteral("未作答    "), 0, 0);
    ui::setTextColor(LabelWeiZuoDa, Qt::red);
    next(LabelWeiZuoDa, 40);
    next(label(PanelMainBoard, "lblJiShi", QStringLiteral("计时:  "), 0, 0), 0);
    Edit2 = new QLabel(QStringLiteral("00:00:00"), PanelMainBoard);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setFont(pixelFont("Arial", 16, true));
    ui::setTextColor(Edit2, Qt::darkGreen);
    Edit2->resize(90, 22);
    next(Edit2, 12);
    reading = new ReadAloudSwitch(PanelMainBoard, *env.services.speech, env.ctx.settings);
    reading->button->setFont(pixelFont("宋体", 14));
    reading->button->resize(reading->button->sizeHint().width() + 8, 24);
    reading->button->move(x, 27);

    mmoContent = new QTextEdit(PanelMainBoard);
    mmoContent->setObjectName(QStringLiteral("mmoContent"));
    mmoContent->setReadOnly(true);
    mmoContent->setFontFamily(QStringLiteral("宋体"));
    ui::setAccessibleName(mmoContent, QStringLiteral("题目"));
    mmoExplain = new QPlainTextEdit(PanelMainBoard);
    mmoExplain->setObjectName(QStringLiteral("mmoExplain"));
    mmoExplain->setReadOnly(true);
    mmoExplain->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmoExplain->setContextMenuPolicy(Qt::NoContextMenu);
    mmoExplain->setFont(QFont(QStringLiteral("宋体")));
    ui::setAccessibleName(mmoExplain, QStringLiteral("题解"));
    ui::suppressRightClicks(mmoExplain);
    pictures = new PracticePicturePanel(PanelMainBoard, folder);
    pnlGongNeng = new PracticeFunctionPanel(PanelMainBoard, folder);
    // Each font button starts hidden; FormMouseMove shows a pair only while the pointer is near
    // the bottom of its box, and all four share fontButtonClick, which tells them apart by
    // pointer.
    auto fontButton = [&](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, PanelMainBoard);
        b->setObjectName(QLatin1String(name));
        b->resize(40, 25);
        b->hide();
        ui::setAccessibleName(b, caption);
        connect(b, &QPushButton::clicked, this, [this, b] { fontButtonClick(b); });
        return b;
    };
    btnTiMuSmall = fontButton("btnTiMuSmall", QStringLiteral("小字"));
    btnTiMuBig = fontButton("btnTiMuBig", QStringLiteral("大字"));
    btnSmallFont = fontButton("btnSmallFont", QStringLiteral("小字"));
    btnBigFont = fontButton("btnBigFont", QStringLiteral("大字"));
    // Button5 stays hidden and is clicked by tmrClickStartTimer; its disabled state is what render
    // and renderReading read as the run having started.
    Button5 = new QPushButton(QStringLiteral("开   始 "), PanelMainBoard);
    Button5->setObjectName(QStringLiteral("Button5"));
    ui::setTextColor(Button5, Qt::darkGreen);
    Button5->hide();
    connect(Button5, &QPushButton::clicked, this, &TFormReView::Button5Click);

    // The layout by screen height.
    m_lowScreen = env.services.screen->size().height() < 768;
    // Normal screen: the content box at y 56 with height 281 ends at 336, the explanation runs
    // from 344 to 448 and the pictures from 456 to 720, inside the 730-pixel board. Low screen:
    // 195 and 178 give content to 250, explanation 258 to 362 and pictures 370 to 547, inside the
    // 570-pixel window.
    const int contentHeight = m_lowScreen ? 195 : 281, pictureHeight = m_lowScreen ? 178 : 265;
    if (m_lowScreen)
        pnlGongNeng->useLowScreenLayout();
    mmoContent->setGeometry(10, 56, 727, contentHeight);
    mmoExplain->setGeometry(8, mmoContent->geometry().bottom() + 1 + 7, 729, 105);
    pictures->setGeometry(8, mmoExplain->geometry().bottom() + 1 + 7, 729, pictureHeight);
    const int contentBottom = mmoContent->geometry().bottom() + 1, explainBottom = mmoExplain->geometry().bottom() + 1;
    // Each pair of font buttons sits 33 pixels above the bottom of the box it acts on, inside its
    // lower-right corner; e.g. a content bottom of 337 puts them at y 304.
    btnTiMuSmall->move(640, contentBottom - 33);
    btnTiMuBig->move(684, contentBottom - 33);
    btnSmallFont->move(640, explainBottom - 33);
    btnBigFont->move(684, explainBottom - 33);
    resize(BoardWidth, m_lowScreen ? 570 : BoardHeight);
    setMinimumSize(BoardWidth, m_lowScreen ? 570 : BoardHeight);

    // tmrClickStart delays the start of the run by 100 ms after FormShow, Timer1 updates the shown
    // clock each second, and tmrTipAddSuccess restores the notebook button's caption 500 ms after
    // an add.
    tmrClickStart.setSingleShot(true);
    tmrClickStart.setInterval(100);
    Timer1.setInterval(1000);
    tmrTipAddSuccess.setSingleShot(true);
    tmrTipAddSuccess.setInterval(500);
    connect(&tmrClickStart, &QTimer::timeout, this, &TFormReView::tmrClickStartTimer);
    connect(&Timer1, &QTimer::timeout, this, &TFormReView::Timer1Timer);
    connect(&tmrTipAddSuccess, &QTimer::timeout, this, &TFormReView::tmrTipAddSuccessTimer);
    // Mouse tracking makes move events arrive with no button held, so FormMouseMove can show and
    // hide the font buttons; the text boxes are watched through their viewports, which receive the
    // mouse events.
    for (QWidget *w : {static_cast<QWidget *>(this), PanelMainBoard, mmoContent->viewport(), mmoExplain->viewport()}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    // Because this filter sees every object in the application, keyReleased and eventFilter check
    // which window or widget each event belongs to.
    qApp->installEventFilter(this);   // key preview: every key release of this window comes here first
    // Escape leaves the practice, unless the learner's keyboard scheme gives it a command.
    ui::closeOnEscape(this, [this] {
        return !m_run || keyboard_schemes::DispatchPracticeKey(QString::number(m_env.ctx.settings.number(keys::FangAn)), 27,
                                                               pnlGongNeng->answers->btn[0]->isVisible(), m_env.ctx.settings)
                             .isEmpty();
    });
    connect(pictures, &PracticePicturePanel::pictureClicked, this, &TFormReView::pictureDetailRequested);
}

TFormReView::~TFormReView()
{
    // The application-wide filter from the constructor is removed before the window goes, so qApp
    // stops delivering events to it.
    qApp->removeEventFilter(this);
}

// Replaces the repository, options and run with new objects for this set and mode; the run is made
// after the repository because it is given a reference to it. The offline label is made only on
// the first call.
void TFormReView::startPractice(const PracticeSet &set, const QString &modeTag)
{
    m_set = set;
    m_modeTag = modeTag;
    ProgramContext &ctx = m_env.ctx;
    m_questions = std::make_unique<QuestionRepository>(ctx.db, ctx.textKey());
    m_options = std::make_unique<PracticeOptions>(&ctx.settings, modeTag);
    m_run = std::make_unique<PracticeRun>(ctx.db, *m_questions, *ctx.clock, m_random);
    m_run->setMode(ctx.currentBankCode, modeTag, m_options.get(), &ctx.settings);
    m_run->setAnswerQueue(ctx.answers.get());
    if (!m_offline)
        m_offline = ui::offlineLabel(this, ctx.answers.get(), 8, 4);
    connect(m_run.get(), &PracticeRun::changed, this, &TFormReView::render);
    connect(m_run.get(), &PracticeRun::message, this, [this](const QString &title, const QString &text) {
        m_env.dialogs.message(this, title, text, Dialogs::Icon::Information);
    });
    connect(m_run.get(), &PracticeRun::soundRequested, this, [this](const QString &file) {
        m_env.services.sound->play(m_env.ctx.path(QStringLiteral("sound/") + file));
    });
    wirePanel();
}

void TFormReView::wirePanel()
{
    PracticeFunctionPanel *p = pnlGongNeng;
    PracticeRun *run = m_run.get();
    // Wraps a run call so that ui::runAction reports its failure with the window's dialogs;
    // recordsChanged is emitted only when the call succeeds and records is true, so the navigation
    // buttons (false) never emit it.
    auto action = [this](auto f, bool records) {
        return [this, f, records] {
            if (ui::runAction(this, m_env.dialogs, f) && records)
                emit recordsChanged();
        };
    };
    connect(p->answers, &AnswerButtons::clicked, this, &TFormReView::answer);
    connect(p->answers, &AnswerButtons::submitted, this, action([run] { run->submitMultipleChoice(); }, true));
    connect(p->Button1, &QPushButton::clicked, this, action([run] { run->previous(); }, false));
    connect(p->Button2, &QPushButton::clicked, this, action([run] { run->forward(); }, false));
    connect(p->Button3, &QPushButton::clicked, this, action([run] { run->unansweredFirst(); }, false));
    connect(p->ButtonDone, &QPushButton::clicked, this, action([run] { run->clearRecords(); }, true));
    connect(p->ButtonRemoveFromNoteBook, &QPushButton::clicked, this, action([run] { run->removeFromNotebook(); }, true));
    connect(p->ButtonAddToNoteBook, &QPushButton::clicked, this, action([this, run] {
        run->addToNotebook();
        pnlGongNeng->ButtonAddToNoteBook->setText(QStringLiteral("添加成功"));
        ui::setTextColor(pnlGongNeng->ButtonAddToNoteBook, Qt::darkGreen);
        tmrTipAddSuccess.start();
    }, true));
    connect(p->btnQingKongQuanBu, &QPushButton::clicked, this, [this, action, run] {
        if (m_env.dialogs.okCancel(this, QStringLiteral("全部清空"), QStringLiteral("确定要全部清空吗？"), Dialogs::Icon::Warning))
            action([run] { run->clearNotebook(); }, true)();
    });
    connect(p, &PracticeFunctionPanel::optionsChanged, this, &TFormReView::render);
    connect(p, &PracticeFunctionPanel::markingRefused, this, [this] {
        m_env.dialogs.message(this, QStringLiteral("提示"), QStringLiteral("请直接点其它描红模式！"), Dialogs::Icon::Information);
    });
    // textEdited fires only for the learner's typing, not for setText, so render and this handler
    // rewriting the box do not call jump again. The box is rewritten only when jump's text
    // differs, so ordinary typing keeps its cursor.
    connect(edtDiDao, &QLineEdit::textEdited, this, [this](const QString &text) {
        ui::runAction(this, m_env.dialogs, [&] {
            const QString shown = m_run->jump(text);
            if (shown != edtDiDao->text())
                edtDiDao->setText(shown);
        });
    });
    edtDiDao->installEventFilter(this);   // a click selects the whole number
}

void TFormReView::answer(int button)
{
    // Used by the answer buttons and by keyReleased; changed records are signalled only when the
    // run accepted the click.
    if (ui::runAction(this, m_env.dialogs, [&] { m_run->clickOption(button); }))
        emit recordsChanged();
}

void TFormReView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // FormShow runs on the first show that has a run; later shows, and shows before startPractice,
    // only show the widget.
    if (m_shown || !m_run)
        return;
    // Setting m_shown before FormShow also lets changeEvent start saving the maximised state; the
    // queued showMaximized below takes effect after this show event has returned.
    m_shown = true;
    FormShow();
    // Activation: maximised as this mode last was, else centred.
    if (m_env.ctx.settings.flagOn(keys::named(section(), QLatin1String(keys::practice::MaxWindow))))
        QMetaObject::invokeMethod(this, [this] { showMaximized(); }, Qt::QueuedConnection);
    else
        ui::centreWindow(this, m_env.services.screen->availableGeometry());
}

void TFormReView::FormShow()
{
    // Only the study and random modes offer Button3 and ButtonDone.
    const bool studyOrRandom = m_modeTag == QLatin1String(keys::practice::StudyPage)
        || m_modeTag == QLatin1String(keys::practice::SuiJiPage);
    pnlGongNeng->Button3->setVisible(studyOrRandom);
    pnlGongNeng->ButtonDone->setVisible(studyOrRandom);
    // The timer fires after FormShow has returned, so the run starts only once the options, fonts
    // and any clearing below are in place.
    tmrClickStart.start();
    m_options->restore();
    pnlGongNeng->bind(*m_options, m_modeTag == QLatin1String(keys::practice::QiangHuaPage));
    // A missing or non-numeric size gives the default; the steps after it still run.
    QFont content = mmoContent->font();
    content.setPointSize(m_options->questionFontSize());
    mmoContent->setFont(content);
    QFont explain = mmoExplain->font();
    explain.setPointSize(m_options->explanationFontSize());
    mmoExplain->setFont(explain);
    SettingsModel &settings = m_env.ctx.settings;
    // With the clearing setting on, records are cleared at show time, and Button5Click passes the
    // same flag to start.
    if (settings.flag(keys::QingKongXueXiJiLu))
        ui::runAction(this, m_env.dialogs, [&] { m_run->clearRecords(); });
    // With settings locked, the option group is hidden here and FormMouseMove also keeps the font
    // buttons hidden.
    if (settings.flag(keys::SuoDingSheZhi))
        pnlGongNeng->GroupBox2->hide();
    pnlGongNeng->Button2->setFocus();
    reading->prepare();
    // Button5 is still enabled at this point, so this render draws the run as not started: no
    // count, with answers and navigation off.
    render();
}

void TFormReView::tmrClickStartTimer()
{
    tmrClickStart.stop();
    Button5->click();
}

void TFormReView::Button5Click()
{
    const bool cleared = m_env.ctx.settings.flag(keys::QingKongXueXiJiLu);
    // A failing start is reported by runAction; the steps below still run, so Button5 is disabled
    // either way.
    ui::runAction(this, m_env.dialogs, [&] { m_run->start(m_set, cleared); });
    // The clock ticks only while the run says its clock runs; render stops Timer1 and resets the
    // display once it no longer does.
    if (m_run->clockRunning())
        Timer1.start();
    Button5->setEnabled(false);
    render();
}

void TFormReView::Timer1Timer()
{
    Edit2->setText(m_run->clockText());
}

void TFormReView::tmrTipAddSuccessTimer()
{
    tmrTipAddSuccess.stop();
    pnlGongNeng->ButtonAddToNoteBook->setText(QStringLiteral("添加此题"));
    ui::setTextColor(pnlGongNeng->ButtonAddToNoteBook, Qt::black);
}

// Receives every key release in the application; only releases aimed at a widget of this window
// with a run are taken, and auto-repeats are dropped so that holding a key gives one action. Keys
// the scheme does not use go to the read-aloud switch, whose answer decides whether the release is
// consumed.
bool TFormReView::keyReleased(QObject *receiver, QKeyEvent *event)
{
    auto *w = qobject_cast<QWidget *>(receiver);
    if (!w || w->window() != this || event->isAutoRepeat() || !m_run)
        return false;
    const bool choice = pnlGongNeng->answers->btn[0]->isVisible();   // KeyMode "XZ", else "PD"
    const QString scheme = QString::number(m_env.ctx.settings.number(keys::FangAn));
    const int code = key_codes::virtualKeyFromQt(event->key(), event->modifiers());
    const auto buttons = keyboard_schemes::DispatchPracticeKey(scheme, code, choice, m_env.ctx.settings);
    if (buttons.isEmpty())
        return reading->handleKey(code);
    using B = keyboard_schemes::PracticeButton;
    // One key may give several buttons, and they run in order; any button other than Previous and
    // Next is taken as an answer index.
    for (B b : buttons) {
        if (b == B::Previous)
            ui::runAction(this, m_env.dialogs, [&] { m_run->previous(); });
        else if (b == B::Next)
            ui::runAction(this, m_env.dialogs, [&] { m_run->forward(); });
        else
            answer(static_cast<int>(b));
    }
    return true;   // handled here once; the release goes no further
}

bool TFormReView::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyRelease:
        return keyReleased(watched, static_cast<QKeyEvent *>(event));
    case QEvent::MouseMove:
        // Only moves over the window, the board and the two text viewports reach FormMouseMove,
        // out of all the objects this filter sees.
        if (watched == this || watched == PanelMainBoard || watched == mmoContent->viewport() || watched == mmoExplain->viewport())
            FormMouseMove(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        break;
    case QEvent::MouseButtonRelease:
        if (watched == edtDiDao)
            QMetaObject::invokeMethod(edtDiDao, &QLineEdit::selectAll, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TFormReView::closeEvent(QCloseEvent *event)
{
    // The position is saved and the run stopped before the widgets are reset; a failing save is
    // reported, and the stop still runs.
    if (m_run) {
        ui::runAction(this, m_env.dialogs, [&] { m_run->savePosition(); });
        m_run->stop();
    }
    reading->stop();
    Timer1.stop();
    // The header, answer, clock and buttons return to their state before start; re-enabling
    // Button5 makes render treat the run as not started.
    edtDiDao->clear();
    DBEditGongDao->clear();
    DBEditTiHao->clear();
    DBEditTiXing->clear();
    pnlGongNeng->DBEditDaAn->clear();
    Edit2->setText(QStringLiteral("00:00:00"));
    Button5->setEnabled(true);
    pnlGongNeng->imgResult->hide();
    for (QPushButton *b : {pnlGongNeng->Button1, pnlGongNeng->Button2, pnlGongNeng->Button3, pnlGongNeng->ButtonDone})
        b->setEnabled(false);
    event->accept();
}

void TFormReView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Centres the fixed board in a larger window; qMax keeps it at the top or left edge when
    // ui::centred gives a negative offset, as a window smaller than the board may.
    PanelMainBoard->move(qMax(0, ui::centred(width(), BoardWidth)), qMax(0, ui::centred(height(), BoardHeight)));
}

void TFormReView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !m_shown)
        return;
    const bool was = static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMaximized;
    const bool now = windowState() & Qt::WindowMaximized;
    // The flag is written under this mode's section only when the maximised state actually flips
    // after the first show.
    if (was != now)
        m_env.ctx.settings.write(keys::named(section(), QLatin1String(keys::practice::MaxWindow)), now ? QStringLiteral("1") : QStringLiteral("0"));
}
