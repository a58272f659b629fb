// The exam window: the notice page, the exam screen and its overlays, wired to an exam
// session, the keypad through the platform's global keys.
#include "exam_window.h"

#include "answer_grid.h"
#include "exam_keys.h"
#include "exam_panels.h"
#include "exam_screen.h"
#include "fonts.h"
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
    tmrTestTime.setInterval(1000);
    tmrShow5Mins.setInterval(1);
    tmrShow5Mins.setSingleShot(true);
    tmrXinXiTiShiDaoJiShi.setInterval(1000);
    tmrErrorTiShiDaoJiShi.setInterval(1000);
    tmrAutoNextOne.setInterval(350);
    tmrAutoNextOne.setSingleShot(true);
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
    for (int i = 0; i < 4; ++i) {
        connect(s->answerButtons[i], &QPushButton::clicked, this, [this, i] { btnAClick(i); });
        connect(s->checkBoxes[i], &QCheckBox::clicked, this, [this, i] { btnAClick(i); });
    }
    connect(s->btnShangTi, &QPushButton::clicked, this, [this] { btnXiaTiClick(NavTarget::Last); });
    connect(s->btnXiaTi, &QPushButton::clicked, this, [this] { btnXiaTiClick(NavTarget::Next); });
    connect(s->btnJiaoJuan, &QPushButton::clicked, this, &TFormTest::btnJiaoJuanClick);
    connect(s->btnReTest, &QPushButton::clicked, this, &TFormTest::btnReTestClick);
    connect(s->btnTuiChu, &QPushButton::clicked, this, &QWidget::close);
    connect(s->advstrngrd1, &TAnswerGrid::cellChanging, this, &TFormTest::advstrngrd1CellChanging);
    connect(s->imgPicture, &ClickableLabel::clicked, this, &TFormTest::imgPictureClick);
    connect(s->btnRePlay, &QPushButton::clicked, this, &TFormTest::btnReClick);
    connect(s->pnl5MinTip->btn5MinContinue, &QPushButton::clicked, s->pnl5MinTip, &QWidget::hide);
    connect(pnlShowRightKey->btnErrorJiXuKaoShi, &QPushButton::clicked, this, &TFormTest::btnErrorJiXuKaoShiClick);
    connect(pnlShowRightKey->imgCloseErrorTip, &QPushButton::clicked, this, &TFormTest::btnErrorJiXuKaoShiClick);
    connect(pnlShowRightKey->btnErrorRePlay, &QPushButton::clicked, this, &TFormTest::btnErrorRePlayClick);
    connect(pnlKaoShiQueRen->btnSubmit, &QPushButton::clicked, this, &TFormTest::btnSubmitClick);
    connect(pnlKaoShiQueRen->btnContinue, &QPushButton::clicked, this, &TFormTest::btnContinueClick);
    connect(pnlXinXiTiShi->btnChaKanKaoTi, &QPushButton::clicked, this, &TFormTest::btnChaKanKaoTiClick);
    connect(pnlXinXiTiShi->imgCloseResult, &QPushButton::clicked, this, &TFormTest::btnChaKanKaoTiClick);
    connect(pnlXinXiTiShi->btnCloseTest, &QPushButton::clicked, this, &TFormTest::btnCloseTestClick);
    connect(btnMin, &QPushButton::clicked, this, [this] { showMinimized(); pnlTestMain->edtForFocus->setFocus(); });
    connect(btnMax, &QPushButton::clicked, this, &TFormTest::btnMaxClick);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(&tmrTestTime, &QTimer::timeout, this, &TFormTest::tmrTestTimeTimer);
    connect(&tmrShow5Mins, &QTimer::timeout, this, &TFormTest::tmrShow5MinsTimer);
    connect(&tmrXinXiTiShiDaoJiShi, &QTimer::timeout, this, &TFormTest::tmrXinXiTiShiDaoJiShiTimer);
    connect(&tmrErrorTiShiDaoJiShi, &QTimer::timeout, this, &TFormTest::tmrErrorTiShiDaoJiShiTimer);
    connect(&tmrAutoNextOne, &QTimer::timeout, this, &TFormTest::tmrAutoNextOneTimer);
    connect(m_env.services.globalKeys.get(), &GlobalKeys::pressed, this, &TFormTest::WMHotKey);
    connect(&m_env.ctx.settings, &SettingsModel::changed, this, [this](const QString &section, const QString &key) {
        if (section == QLatin1String(keys::TestMode.section) && key == QLatin1String(keys::TestMode.key))
            applyMode();
    });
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
    if (bank && !m_session) {
        m_session = std::make_unique<ExamSession>(m_env.ctx.db, *bank, m_random, this);
        m_session->setClock(m_env.ctx.clock);
        ExamSession *s = m_session.get();
        connect(s, &ExamSession::questionShown, this, &TFormTest::ShowQuestion);
        connect(s, &ExamSession::pendingChanged, pnlTestMain->lblYourKey, &QLabel::setText);
        // At once: a message box the move may open runs before the move's own repaint.
        connect(s, &ExamSession::answerCommitted, pnlTestMain->advstrngrd1, qOverload<>(&QWidget::update));
        connect(s, &ExamSession::autoAdvanceWanted, this, [this] {
            if (!tmrAutoNextOne.isActive()) // a running advance is not restarted
                tmrAutoNextOne.start();
        });
        connect(s, &ExamSession::navButtonsChanged, this, [this](bool previous, bool next) {
            pnlTestMain->btnShangTi->setEnabled(previous);
            pnlTestMain->btnXiaTi->setEnabled(next);
        });
        connect(s, &ExamSession::boundaryReached, this, [this](const QString &text) {
            m_env.dialogs.message(this, QStringLiteral("提示"), text, Dialogs::Icon::Information);
        });
        connect(s, &ExamSession::errorTipWanted, this, &TFormTest::btnShowErrorTipClick);
        connect(s, &ExamSession::failPromptWanted, this, &TFormTest::showFailPrompt);
        connect(s, &ExamSession::clockChanged, pnlTestMain->lblTestTime, &QLabel::setText);
        connect(s, &ExamSession::fiveMinuteWarning, this, [this](bool show) {
            if (show)
                tmrShow5Mins.start();
            else
                pnlTestMain->pnl5MinTip->hide();
        });
        connect(s, &ExamSession::timeUp, this, [this] {
            tmrTestTime.stop();
            pnlKaoShiQueRen->btnContinue->setEnabled(false);
            btnJiaoJuanClick();
        });
        pnlTestMain->advstrngrd1->setSession(s);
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
    if (!m_session) {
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
            shortage = m_session->start(m_env.ctx.bankPartFilter, m_env.ctx.textKey(), shuffle);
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
    tmrErrorTiShiDaoJiShi.stop();
    tmrXinXiTiShiDaoJiShi.stop();
    for (QWidget *w : std::initializer_list<QWidget *>{pnlTestNotice, pnlTestMain->pnlDaTiJieGuoTip, pnlShowRightKey,
                                                       pnlKaoShiQueRen, pnlXinXiTiShi, pnlTestMain->pnl5MinTip})
        w->hide();
    pnlTestMain->setEnabled(true);
    pnlTestMain->show();
    pnlTestMain->lblTestTime->setText(m_session->clockText());
    tmrTestTime.start();
    pnlTestMain->btnJiaoJuan->setEnabled(true);
    pnlTestMain->btnReTest->hide();
    pnlTestMain->btnTuiChu->hide();
    pnlTestMain->btnShangTi->setEnabled(false);
    pnlTestMain->btnXiaTi->setEnabled(true);
    pnlTestMain->advstrngrd1->update();
    pnlan->raise();
}

void TFormTest::btnAClick(int letter)
{
    if (!m_session || !m_session->isStarted())
        return;
    m_session->choose(letter);
    if (m_session->contains(m_session->current()) && m_session->item(m_session->current()).testType == MultiQuestion)
        pnlTestMain->checkBoxes[letter]->setChecked(m_session->pendingChoice()[letter]);
}

void TFormTest::btnXiaTiClick(NavTarget target)
{
    if (m_session && m_session->isStarted())
        m_session->previousOrNext(target);
    pnlTestMain->advstrngrd1->update();
}

void TFormTest::advstrngrd1CellChanging(GridCell, GridCell newCell)
{
    m_session->cellClicked(newCell);
    pnlTestMain->advstrngrd1->update();
}

void TFormTest::tmrAutoNextOneTimer()
{
    tmrAutoNextOne.stop();
    if (!newTestMode())
        btnXiaTiClick(NavTarget::Next);
}

void TFormTest::btnShowErrorTipClick()
{
    pnlTestMain->setEnabled(false);
    centre(pnlShowRightKey);
    pnlShowRightKey->show();
    pnlShowRightKey->raise();
    ErrorTipCountdown = 9;
    tmrErrorTiShiDaoJiShi.start();
}

void TFormTest::tmrErrorTiShiDaoJiShiTimer()
{
    if (ErrorTipCountdown < 1) {
        btnErrorJiXuKaoShiClick();
        return;
    }
    pnlShowRightKey->btnErrorJiXuKaoShi->setEnabled(ErrorTipCountdown < 6);
    pnlShowRightKey->lblErrorCloseTimer->setText(QStringLiteral("页面将在%1秒后自动关闭，回到考试主页面").arg(ErrorTipCountdown));
    --ErrorTipCountdown;
}

void TFormTest::btnErrorJiXuKaoShiClick()
{
    // A hand-in confirmation opened by the time-out keeps the screen shut.
    pnlTestMain->setEnabled(pnlKaoShiQueRen->isHidden() || m_failPromptShown);
    tmrErrorTiShiDaoJiShi.stop();
    ErrorTipCountdown = 9;
    pnlShowRightKey->lblErrorCloseTimer->setText(QStringLiteral("页面将在10秒后自动关闭，回到考试主页面"));
    pnlShowRightKey->btnErrorJiXuKaoShi->setEnabled(false);
    pnlShowRightKey->hide();
    m_session->continueAfterTip();
    pnlTestMain->advstrngrd1->update();
}

void TFormTest::tmrTestTimeTimer()
{
    if (m_session)
        m_session->tick();
}

void TFormTest::tmrShow5MinsTimer()
{
    tmrShow5Mins.stop();
    QWidget *tip = pnlTestMain->pnl5MinTip;
    tip->move(ui::centred(pnlTestMain->width(), tip->width()), ui::centred(pnlTestMain->height(), tip->height()));
    tip->show();
    tip->raise();
}

void TFormTest::btnSubmitClick()
{
    // The session hands in once: a second confirmation that reaches us while this one is still
    // running (a key during a message box) finds the exam no longer running.
    if (!m_session || !m_session->isRunning())
        return;
    tmrAutoNextOne.stop();
    std::optional<int> handed;
    if (!ui::runAction(this, m_env.dialogs, [&] { handed = m_session->HandIn(); }) || !handed)
        return;
    const int score = *handed;
    pnlShowRightKey->hide();
    tmrErrorTiShiDaoJiShi.stop(); // no move after the hand-in
    tmrTestTime.stop();
    ExamScreen *s = pnlTestMain;
    for (QPushButton *b : s->answerButtons)
        b->setEnabled(false);
    s->btnJiaoJuan->setEnabled(false);
    s->btnReTest->setVisible(m_env.ctx.settings.read(keys::XianShiChongKao) != QLatin1String("0"));
    s->btnTuiChu->show();
    emit handedIn();
    const bool personal = m_env.ctx.settings.read(keys::Mode) == QLatin1String("GeRen");
    const QString name = personal ? m_env.ctx.settings.text(keys::GeRenXingMing) : QStringLiteral("学员");
    pnlXinXiTiShi->lblXueYuanMing->setText(name + QLatin1Char(':'));
    pnlXinXiTiShi->mmoKaoShiJieGuoTiShi->setPlainText(
        ExamSession::passes(score)
            ? QStringLiteral("  恭喜您，您本次考试得%1分，\n合格！请准备下一科目的训练和\n考试。").arg(score)
            : QStringLiteral("  很遗憾，您本次考试得%1分，\n不及格！祝你下次考试成功！").arg(score));
    s->pnlDaTiJieGuoTip->lblScore->setText(QStringLiteral("本次考试成绩：%1分").arg(score));
    s->advstrngrd1->update();
    hideConfirm();
    centre(pnlXinXiTiShi);
    pnlXinXiTiShi->lblCloseTip->setText(QStringLiteral("页面将在10秒后自动关闭"));
    pnlXinXiTiShi->show();
    pnlXinXiTiShi->raise();
    ResultCloseCountdown = 9;
    tmrXinXiTiShiDaoJiShi.start();
}

void TFormTest::tmrXinXiTiShiDaoJiShiTimer()
{
    if (ResultCloseCountdown < 1) {
        tmrXinXiTiShiDaoJiShi.stop();
        btnChaKanKaoTiClick();
        return;
    }
    pnlXinXiTiShi->lblCloseTip->setText(QStringLiteral("页面将在%1秒后自动关闭").arg(ResultCloseCountdown));
    --ResultCloseCountdown;
}

void TFormTest::btnChaKanKaoTiClick()
{
    pnlXinXiTiShi->hide();
    pnlTestMain->setEnabled(true);
    tmrXinXiTiShiDaoJiShi.stop();
    m_session->review();
    pnlTestMain->pnlDaTiJieGuoTip->show();
    pnlTestMain->advstrngrd1->update();
}

void TFormTest::btnCloseTestClick()
{
    pnlXinXiTiShi->hide();
    tmrXinXiTiShiDaoJiShi.stop();
    if (m_env.dialogs.okCancel(this, QStringLiteral("确认退出模拟考试"),
                               QStringLiteral("退出模拟考试，点【确定】按钮\r\n查看考题，点【取消】按钮"), Dialogs::Icon::Information)) {
        close();
        return;
    }
    btnChaKanKaoTiClick();
}

void TFormTest::btnReTestClick()
{
    btnEnterClick();
}

void TFormTest::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (!event->isAccepted())
        return;
    releaseKeys(false);
    releaseReadingKeys();
    reading->stop();
    for (QTimer *t : {&tmrTestTime, &tmrShow5Mins, &tmrXinXiTiShiDaoJiShi, &tmrErrorTiShiDaoJiShi, &tmrAutoNextOne})
        t->stop();
    emit closed();
}
