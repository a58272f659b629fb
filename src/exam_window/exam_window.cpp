// The exam window: the notice page, the exam screen and its overlays, wired to an exam
// session, the keypad through the platform's global keys.
#include "exam_window.h"
#include "accessibility.h"

#include "answer_grid.h"
#include "exam_keys.h"
#include "exam_panels.h"
#include "exam_screen.h"
#include "fonts.h"
#include "offline_label.h"
#include "program_context.h"
#include "read_aloud_switch.h"
#include "services.h"
#include "ui_helpers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TFormTest::TFormTest(WindowEnv &env)
    : m_env(env)
{
    setObjectName(QStringLiteral("TFormTest"));
    setWindowTitle(QStringLiteral("模拟考试"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    ui::setWhiteBackground(this);
    setGeometry(screenRect());
    pnlTestNotice = new NoticePage(this);
    pnlTestMain = new ExamScreen(this);
    pnlTestMain->hide();
    const bool compact = screenRect().height() < 768;
    pnlTestMain->applyLayout(compact);
    GridAnswerTop = compact ? 13 : 19;
    pnlShowRightKey = new ErrorTipPanel(this);
    pnlKaoShiQueRen = new ConfirmPanel(this);
    pnlXinXiTiShi = new ResultPanel(this);
    pnlan = new QFrame(this);
    pnlan->setObjectName(QStringLiteral("pnlan"));
    pnlan->resize(75, 25);
    int x = 0;
    for (auto [button, caption, name, accessible] :
         {std::tuple{&btnMin, "＿", "btnMin", "最小化"}, {&btnMax, "□", "btnMax", "最大化"}, {&btnClose, "×", "btnClose", "关闭"}}) {
        *button = new QPushButton(QString::fromUtf8(caption), pnlan);
        (*button)->setObjectName(QString::fromLatin1(name));
        (*button)->setGeometry(x, 0, 25, 25);
        (*button)->setFocusPolicy(Qt::NoFocus);
        ui::setAccessibleName(*button, QString::fromUtf8(accessible));
        x += 25;
    }
    m_tick.setSingleShot(true);
    m_tick.setTimerType(Qt::PreciseTimer); // not early: a second is a second on the exam clock
    // Escape leaves the notice page or the handed-in paper; a running exam ends only by hand-in.
    ui::closeOnEscape(this, [this] { return !m_flow || m_flow->noticeShown() || m_flow->handedIn(); });
    wire();
    setUpReading();
    ui::suppressRightClicks(this);
}

TFormTest::~TFormTest()
{
    releaseKeys(false);
}

QRect TFormTest::screenRect() const
{
    return QRect(QPoint(0, 0), m_env.services.screen->size());
}

void TFormTest::showExam()
{
    setGeometry(screenRect()); // a bare X server leaves a full-screen window at 800×600 otherwise
    showFullScreen();
}

void TFormTest::wire()
{
    connect(pnlTestNotice->btnEnter, &QPushButton::clicked, this, &TFormTest::btnEnterClick);
    connect(pnlTestNotice->lbl13, &ClickableLabel::clicked, this, &TFormTest::examModeSettingsRequested);
    ExamScreen *s = pnlTestMain;
    connect(s->btnReTest, &QPushButton::clicked, this, &TFormTest::btnEnterClick);
    connect(s->btnTuiChu, &QPushButton::clicked, this, &QWidget::close);
    connect(s->imgPicture, &ClickableLabel::clicked, this, &TFormTest::imgPictureClick);
    connect(s->btnRePlay, &QPushButton::clicked, this, &TFormTest::btnReClick);
    connect(pnlShowRightKey->btnErrorJiXuKaoShi, &QPushButton::clicked, this, &TFormTest::btnErrorJiXuKaoShiClick);
    connect(pnlShowRightKey->imgCloseErrorTip, &QPushButton::clicked, this, &TFormTest::btnErrorJiXuKaoShiClick);
    connect(pnlShowRightKey->btnErrorRePlay, &QPushButton::clicked, this, &TFormTest::btnErrorRePlayClick);
    connect(pnlKaoShiQueRen->btnSubmit, &QPushButton::clicked, this, &TFormTest::btnSubmitClick);
    connect(pnlXinXiTiShi->btnCloseTest, &QPushButton::clicked, this, &TFormTest::btnCloseTestClick);
    connect(btnMin, &QPushButton::clicked, this, [this] { showMinimized(); pnlTestMain->edtForFocus->setFocus(); });
    connect(btnMax, &QPushButton::clicked, this, &TFormTest::btnMaxClick);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(&m_tick, &QTimer::timeout, this, [this] {
        if (m_flow)
            m_flow->advance();
    });
    connect(m_env.services.globalKeys.get(), &GlobalKeys::pressed, this, &TFormTest::WMHotKey);
    connect(&m_env.ctx.settings, &SettingsModel::changed, this, [this](const QString &section, const QString &key) {
        if (section == QLatin1String(keys::TestMode.section) && key == QLatin1String(keys::TestMode.key))
            applyMode();
    });
}

// The learner's input goes to the flow; the flow's state comes back through render().
void TFormTest::wireFlow()
{
    ExamFlow *f = m_flow.get();
    ExamScreen *s = pnlTestMain;
    for (int i = 0; i < 4; ++i) {
        connect(s->answerButtons[i], &QPushButton::clicked, f, [f, i] { f->choose(i); });
        connect(s->checkBoxes[i], &QCheckBox::clicked, f, [f, i] { f->choose(i); });
    }
    connect(s->btnShangTi, &QPushButton::clicked, f, &ExamFlow::previous);
    connect(s->btnXiaTi, &QPushButton::clicked, f, &ExamFlow::next);
    connect(s->btnJiaoJuan, &QPushButton::clicked, f, &ExamFlow::openHandIn);
    connect(s->advstrngrd1, &TAnswerGrid::cellChanging, f, [f](GridCell, GridCell to) { f->cellClicked(to); });
    connect(s->pnl5MinTip->btn5MinContinue, &QPushButton::clicked, f, &ExamFlow::closeFiveMinuteWarning);
    connect(pnlKaoShiQueRen->btnContinue, &QPushButton::clicked, f, &ExamFlow::continueExam);
    connect(pnlXinXiTiShi->btnChaKanKaoTi, &QPushButton::clicked, f, &ExamFlow::viewPaper);
    connect(pnlXinXiTiShi->imgCloseResult, &QPushButton::clicked, f, &ExamFlow::viewPaper);
    connect(f, &ExamFlow::stateChanged, this, &TFormTest::render);
    connect(f, &ExamFlow::questionShown, this, &TFormTest::ShowQuestion);
    // At once: a message box the move may open runs before the move's own repaint.
    connect(f, &ExamFlow::answerCommitted, s->advstrngrd1, qOverload<>(&QWidget::update));
    connect(f, &ExamFlow::boundaryReached, this, [this](const QString &text) {
        m_env.dialogs.message(this, QStringLiteral("提示"), text, Dialogs::Icon::Information);
    });
    connect(f, &ExamFlow::startRequested, this, &TFormTest::btnEnterClick);
    connect(f, &ExamFlow::handInDone, this, &TFormTest::showResult);
    s->advstrngrd1->setSession(&f->session());
}

void TFormTest::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormTest::FormShow()
{
    reading->prepare();
    if (const auto key = exam_keys::confirmStartKey(m_env.ctx.settings)) {
        m_keyIds[exam_keys::QueRenKaiShi] = key->id;
        m_env.services.globalKeys->registerKey(key->id, key->virtualKey);
    }
    const BankInfo *bank = findBank(m_env.ctx.currentBankCode);
    if (bank && !m_flow) {
        m_flow = std::make_unique<ExamFlow>(m_env.ctx.db, *bank, m_random, *m_env.ctx.clock, this);
        m_flow->session().setAnswerQueue(m_env.ctx.answers.get());
        if (!m_offline)
            m_offline = ui::offlineLabel(this, m_env.ctx.answers.get(), 8, 4);
        wireFlow();
    }
    applyMode();
    fillCandidate();
    pnlTestMain->advstrngrd1->setAnswerTop(GridAnswerTop);
    if (!m_shownOnce) {
        m_shownOnce = true;
        centre(pnlTestNotice);
        centre(pnlTestMain);
    }
    pnlan->move(width() - 75, 0);
    pnlan->raise();
}

void TFormTest::centre(QWidget *panel)
{
    panel->move(ui::centred(width(), panel->width()), ui::centred(height(), panel->height()));
}

void TFormTest::releaseKeys(bool keepConfirmStart)
{
    for (int c = 0; c < exam_keys::CommandCount; ++c) {
        if (keepConfirmStart && c == exam_keys::QueRenKaiShi)
            continue;
        if (m_keyIds[c] == exam_keys::idOf(exam_keys::Command(c)))
            m_env.services.globalKeys->unregisterKey(m_keyIds[c]);
        m_keyIds[c] = 0;
    }
}

void TFormTest::btnEnterClick()
{
    if (!m_flow) {
        m_env.dialogs.message(this, QStringLiteral("提示"), QStringLiteral("请先选择题库。"), Dialogs::Icon::Warning);
        return;
    }
    QString unreadable;
    const auto plan = exam_keys::examStartPlan(m_env.ctx.settings, &unreadable);
    if (!plan) {
        m_env.dialogs.message(this, QStringLiteral("错误"),
                              QStringLiteral("键盘设置中“%1”的按键无法读取，请在设置中重新保存键盘方案。").arg(unreadable),
                              Dialogs::Icon::Critical);
        return;
    }
    QString shortage;
    const bool shuffle = m_env.ctx.settings.flag(keys::XuanXiangLuanXu);
    if (!ui::runAction(this, m_env.dialogs, [&] {
            shortage = m_flow->start(m_env.ctx.bankPartFilter, m_env.ctx.textKey(), shuffle);
        }))
        return;
    if (!shortage.isEmpty()) {
        m_env.dialogs.message(this, QStringLiteral("提示"), shortage, Dialogs::Icon::Warning);
        return;
    }
    releaseKeys(true);
    for (int c = 0; c < exam_keys::QueRenKaiShi; ++c)
        m_keyIds[c] = plan->ids[c];
    for (const exam_keys::Registration &r : plan->registrations)
        if (!m_env.services.globalKeys->registerKey(r.id, r.virtualKey))
            for (int &id : m_keyIds)
                if (id == r.id)
                    id = 0; // another program holds the key: the mouse does that command
    takeReadingKeys(*plan);
    pnlan->raise();
}

void TFormTest::btnErrorJiXuKaoShiClick()
{
    if (m_flow)
        m_flow->continueFromErrorTip();
}

void TFormTest::btnSubmitClick()
{
    if (m_flow)
        ui::runAction(this, m_env.dialogs, [&] { m_flow->submit(); });
}

void TFormTest::showResult(int score)
{
    emit handedIn();
    const bool personal = m_env.ctx.settings.isPersonalMode();
    const QString name = personal ? m_env.ctx.settings.text(keys::GeRenXingMing) : QStringLiteral("学员");
    pnlXinXiTiShi->lblXueYuanMing->setText(name + QLatin1Char(':'));
    pnlXinXiTiShi->mmoKaoShiJieGuoTiShi->setPlainText(ExamFlow::resultText(score));
    pnlXinXiTiShi->tell();
    centre(pnlXinXiTiShi);
}

void TFormTest::btnCloseTestClick()
{
    if (!m_flow)
        return;
    m_flow->closeResult();
    if (m_env.dialogs.okCancel(this, QStringLiteral("确认退出模拟考试"),
                               QStringLiteral("退出模拟考试，点【确定】按钮\r\n查看考题，点【取消】按钮"), Dialogs::Icon::Information)) {
        close();
        return;
    }
    m_flow->viewPaper();
}

void TFormTest::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (!event->isAccepted())
        return;
    releaseKeys(false);
    releaseReadingKeys();
    reading->stop();
    m_tick.stop();
    if (m_flow)
        m_flow->stop();
    emit closed();
}
