/*
 * Drives one exam screen on top of an ExamSession. The session's signals update the state the
 * screen reads (shown question, pending answer, navigation buttons, open dialogs), and the
 * learner's commands are passed to it. Four deadlines on the steady clock (exam clock, error-tip
 * countdown, result countdown, auto-advance) are plain millisecond times, -1 when idle. advance()
 * fires the due ones in time order, and msToNextEvent() tells the caller when to call it again.
 * The stage goes Running on start(), HandedIn on submit() and Review on viewPaper(); state() and
 * screenEnabled() derive what shows from the stage, the open confirmation and the error tip.
 */
#include "exam_flow.h"

#include "clock.h"

namespace {
// Every countdown steps once per this many milliseconds.
constexpr qint64 Second = 1000;
// Delay between the session asking for a move and the automatic next().
constexpr qint64 AutoAdvanceMs = 350;
} // namespace

ExamFlow::ExamFlow(Database &db, const BankInfo &bank, QRandomGenerator &random, Clock &clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_session(db, bank, random)
{
    // The session and the deadlines here read time from the same clock.
    m_session.setClock(&clock);
    ExamSession *s = &m_session;
    connect(s, &ExamSession::questionShown, this, &ExamFlow::onQuestionShown);
    connect(s, &ExamSession::pendingChanged, this, [this](const QString &answer) { m_answerText = answer; });
    connect(s, &ExamSession::answerCommitted, this, &ExamFlow::answerCommitted);
    connect(s, &ExamSession::autoAdvanceWanted, this, [this] {
        if (m_advanceDue < 0) // a running advance is not restarted
            m_advanceDue = now() + AutoAdvanceMs;
    });
    connect(s, &ExamSession::navButtonsChanged, this, [this](bool previous, bool next) {
        m_previousEnabled = previous;
        m_nextEnabled = next;
    });
    connect(s, &ExamSession::boundaryReached, this, [this](const QString &text) {
        changed(); // the message box waits for a click: what led to it shows meanwhile
        emit boundaryReached(text);
    });
    connect(s, &ExamSession::errorTipWanted, this, &ExamFlow::openErrorTip);
    connect(s, &ExamSession::failPromptWanted, this, [this] {
        if (m_confirm == Confirm::None) // a hand-in confirmation the learner opened stays what it is
            m_confirm = Confirm::FailPrompt;
    });
    connect(s, &ExamSession::fiveMinuteWarning, this, [this](bool show) { m_fiveMinuteShown = show; });
    connect(s, &ExamSession::timeUp, this, [this] {
        // The exam clock stops ticking and the hand-in confirmation opens, but only while the
        // session still runs.
        m_clockDue = -1;
        m_timedOut = true;
        openHandIn();
    });
}

qint64 ExamFlow::now() const
{
    return m_clock.steadyMs();
}

QString ExamFlow::start(const QStringList &parts, const QByteArray &textKey, bool shuffle)
{
    // A non-empty result is the session's shortage message, and every field of the flow stays as
    // it was.
    const QString shortage = m_session.start(parts, textKey, shuffle);
    if (!shortage.isEmpty())
        return shortage;
    m_stage = Stage::Running;
    m_confirm = Confirm::None;
    m_fiveMinuteShown = false;
    m_tipShown = false;
    m_tipSeconds = 10;
    m_resultShown = false;
    m_resultSeconds = 10;
    m_score = 0;
    // The first clock tick is one second away; the other three countdowns start idle.
    m_clockDue = now() + Second;
    m_tipDue = m_resultDue = m_advanceDue = -1;
    changed();
    return {};
}

void ExamFlow::onQuestionShown(int n)
{
    // movedOn reports the question being left. It is not sent for the first question (m_shown
    // still 0) or when the same question is shown again.
    if (m_shown != 0 && m_shown != n)
        emit movedOn(m_shown);
    m_shown = n;
    // Restores the stored answer of question n, or empty when the session holds no item n.
    m_answerText = m_session.contains(n) ? m_session.item(n).yourKey : QString();
    emit questionShown(n);
}

void ExamFlow::choose(int letter)
{
    if (!m_session.isStarted())
        return;
    m_session.choose(letter);
    changed();
}

void ExamFlow::previous()
{
    if (!m_session.isStarted())
        return;
    // NavTarget::Last is the backward move here, as the previous button uses it.
    m_session.previousOrNext(NavTarget::Last);
    changed();
}

void ExamFlow::next()
{
    if (!m_session.isStarted())
        return;
    m_session.previousOrNext(NavTarget::Next);
    changed();
}

void ExamFlow::cellClicked(GridCell cell)
{
    if (!m_session.isStarted())
        return;
    m_session.cellClicked(cell);
    changed();
}

void ExamFlow::jumpTo(int n)
{
    m_session.jumpTo(n);
    changed();
}

void ExamFlow::openErrorTip()
{
    // Opened again for the same question (a keypad move while it shows), it counts from the start.
    m_tipShown = true;
    m_tipSeconds = 10;
    m_tipDue = now() + Second;
}

void ExamFlow::errorTipStep()
{
    // Counts 10 down to 1 on nine steps; the tenth step, one second later, finds 1 and closes the
    // tip, so it shows for ten seconds in all.
    if (m_tipSeconds <= 1)
        continueFromErrorTip(); // the tenth second closes it
    else
        --m_tipSeconds;
}

void ExamFlow::continueFromErrorTip()
{
    // A key and the countdown can both close the tip; only the first one acts.
    if (!m_tipShown)
        return;
    m_tipShown = false;
    m_tipDue = -1;
    m_tipSeconds = 10;
    // The session moves on only after the tip's state is cleared.
    m_session.continueAfterTip();
    changed();
}

void ExamFlow::openHandIn()
{
    if (!m_session.isRunning())
        return;
    m_confirm = Confirm::HandIn;
    changed();
}

void ExamFlow::continueExam()
{
    // Does nothing when no confirmation is open, or when continueExamEnabled() refuses it.
    if (m_confirm == Confirm::None || !continueExamEnabled())
        return;
    m_confirm = Confirm::None;
    changed();
}

std::optional<int> ExamFlow::submit()
{
    // Hands in once: a second confirmation arriving while this one runs (a key during a
    // message box) finds the exam no longer running.
    if (!m_session.isRunning())
        return std::nullopt;
    // A pending auto-advance is dropped before handing in, even if HandIn then gives no score.
    m_advanceDue = -1;
    const std::optional<int> score = m_session.HandIn();
    // No score: the stage, the clock and any open confirmation stay as they were.
    if (!score)
        return std::nullopt;
    m_score = *score;
    m_stage = Stage::HandedIn;
    m_confirm = Confirm::None;
    m_tipShown = false; // no move after the hand-in
    m_tipSeconds = 10;
    m_tipDue = -1;
    m_clockDue = -1;
    m_resultShown = true;
    m_resultSeconds = 10;
    // The result countdown takes over from the exam clock, stopped just above.
    m_resultDue = now() + Second;
    // The question on screen counts as left at hand-in.
    emit movedOn(m_shown);
    emit handInDone(m_score);
    changed();
    return score;
}

void ExamFlow::resultStep()
{
    // The same counting as errorTipStep: the tenth step opens the paper review.
    if (m_resultSeconds <= 1)
        viewPaper();
    else
        --m_resultSeconds;
}

void ExamFlow::viewPaper()
{
    // Only from HandedIn, so a key and the countdown arriving together start the review once.
    if (m_stage != Stage::HandedIn)
        return;
    m_resultShown = false;
    m_resultDue = -1;
    m_session.review();
    m_stage = Stage::Review;
    changed();
}

void ExamFlow::closeResult()
{
    // Hides the result box and stops its countdown without starting the review; the stage stays
    // HandedIn.
    if (!m_resultShown)
        return;
    m_resultShown = false;
    m_resultDue = -1;
    changed();
}

void ExamFlow::closeFiveMinuteWarning()
{
    m_fiveMinuteShown = false;
    changed();
}

void ExamFlow::stop()
{
    // All four countdowns go idle; the stage and any open dialog stay as they are.
    m_clockDue = m_tipDue = m_resultDue = m_advanceDue = -1;
    changed();
}

void ExamFlow::autoAdvance()
{
    if (!newTestMode()) // the mode changed to 2013 meanwhile: the learner moves on
        next();
}

exam_keys::ScreenState ExamFlow::keyState() const
{
    exam_keys::ScreenState st;
    st.started = m_session.isStarted();
    // True only while started, still running, and not covered by an error tip or hand-in
    // confirmation.
    st.running = st.started && m_session.isRunning() && screenEnabled();
    const QString type = m_session.contains(m_shown) ? m_session.item(m_shown).testType : QString();
    st.choiceQuestion = type == ChoiceQuestion || type == MultiQuestion;
    st.judgeQuestion = type == JudgeQuestion;
    const bool open = screenEnabled() && m_session.answerButtonsEnabled(m_shown);
    // All four answer buttons share one enabled state.
    st.answerEnabled = {open, open, open, open};
    st.errorTip = m_tipShown;
    st.errorTipContinueEnabled = errorTipContinueEnabled();
    st.confirmShown = confirmationShown();
    st.failPrompt = failPromptShown();
    st.resultShown = m_resultShown;
    // One less than the seconds resultCloseText() shows.
    st.resultCountdown = m_resultSeconds - 1;
    st.noticeShown = noticeShown();
    st.questionCount = m_session.questionCount();
    st.firstUnanswered = m_session.firstUnanswered();
    return st;
}

void ExamFlow::keysPressed(const QList<int> &pressed, const std::array<int, exam_keys::CommandCount> &ids)
{
    using exam_keys::Action;
    // Every condition is read before any action runs (one press never opens and confirms).
    for (const Action &act : exam_keys::actionsFor(pressed, ids, keyState())) {
        switch (act.kind) {
        case Action::Answer: choose(act.arg); break;
        case Action::HandIn: openHandIn(); break;
        case Action::ErrorTipContinue: continueFromErrorTip(); break;
        case Action::ViewPaper: viewPaper(); break;
        case Action::Previous: previous(); break;
        case Action::Next: next(); break;
        case Action::JumpTo: jumpTo(act.arg); break;
        case Action::ConfirmStart: emit startRequested(); break;
        case Action::ConfirmHandIn: submit(); break;
        case Action::ContinueExam: continueExam(); break;
        }
    }
}

void ExamFlow::advance()
{
    // Each step's next time is set before the step runs: a step that opens a message box lets
    // the other count-downs run on inside it.
    for (;;) {
        const qint64 t = now();
        qint64 *due = nullptr;
        // Picks the earliest deadline already passed. On equal times the first in this order wins.
        // A call 2.5 s late with the clock due at t−2500 fires ticks due at t−2500, t−1500 and
        // t−500 in turn, catching up.
        for (qint64 *d : {&m_clockDue, &m_tipDue, &m_resultDue, &m_advanceDue})
            if (*d >= 0 && *d <= t && (!due || *d < *due))
                due = d;
        if (!due)
            break;
        if (due == &m_advanceDue) {
            // Cleared before autoAdvance(), so an autoAdvanceWanted raised during next() can set a
            // fresh deadline.
            m_advanceDue = -1;
            autoAdvance();
        } else if (due == &m_clockDue) {
            m_clockDue += Second;
            m_session.tick();
            // Once the session's clock has stopped, the exam deadline goes idle instead of ticking
            // on.
            if (!m_session.clockRunning())
                m_clockDue = -1;
        } else if (due == &m_tipDue) {
            m_tipDue += Second;
            errorTipStep();
        } else {
            m_resultDue += Second;
            resultStep();
        }
    }
    // One changed() after all due steps, even when none was due.
    changed();
}

qint64 ExamFlow::msToNextEvent() const
{
    qint64 next = -1;
    for (qint64 d : {m_clockDue, m_tipDue, m_resultDue, m_advanceDue})
        if (d >= 0 && (next < 0 || d < next))
            next = d;
    // -1 when nothing is pending; 0 when a deadline has already passed, so the caller runs
    // advance() at once.
    return next < 0 ? -1 : qMax<qint64>(0, next - now());
}

qint64 ExamFlow::msToAutoAdvance() const
{
    return m_advanceDue < 0 ? -1 : qMax<qint64>(0, m_advanceDue - now());
}

ExamState ExamFlow::state() const
{
    switch (m_stage) {
    case Stage::Notice: return ExamState::Notice;
    case Stage::HandedIn: return ExamState::Result;
    case Stage::Review: return ExamState::Review;
    case Stage::Running: break;
    }
    // The time-out's confirmation opens over an error tip; the fail prompt never does.
    if (m_confirm == Confirm::HandIn)
        return ExamState::Confirmation;
    // The tip is checked before the fail prompt, so a fail prompt raised while the tip shows
    // appears once the tip closes.
    if (m_tipShown)
        return ExamState::ErrorTip;
    if (m_confirm == Confirm::FailPrompt)
        return ExamState::FailPrompt;
    return ExamState::Answering;
}

bool ExamFlow::screenEnabled() const
{
    switch (m_stage) {
    case Stage::Notice:
    case Stage::Review: return true;
    case Stage::HandedIn: return false;
    case Stage::Running: break;
    }
    // While running, an open fail prompt still leaves the screen enabled; an error tip or hand-in
    // confirmation disables it.
    return !m_tipShown && m_confirm != Confirm::HandIn;
}

QString ExamFlow::typeTip() const
{
    if (!m_session.contains(m_shown))
        return {};
    const QString &type = m_session.item(m_shown).testType;
    if (type == JudgeQuestion)
        return QStringLiteral("判断题，请判断对错！");
    if (type == MultiQuestion)
        return QStringLiteral("多选题，请在备选答案中选择你认为正确的答案！");
    return QStringLiteral("选择题，请在备选答案中选择你认为正确的答案！");
}

QString ExamFlow::answerResultText(int n) const
{
    // No result line while the session still accepts answers.
    if (!m_session.contains(n) || m_session.canAnswer())
        return {};
    const ExamItem &it = m_session.item(n);
    // "1" marks a right answer; anything else shows the correct key through displayKey().
    if (it.daTiJieGuo == QLatin1String("1"))
        return QStringLiteral("答题正确！");
    return QStringLiteral("正确答案:") + exam_paper::displayKey(it.key);
}

CellState ExamFlow::cellState(int n) const
{
    if (!m_session.contains(n) || m_session.item(n).yourKey.isEmpty())
        return CellState::Unanswered;
    // Before hand-in an answered cell shows only as answered; after it, as right or wrong.
    if (!m_session.handedIn())
        return CellState::Answered;
    return m_session.item(n).daTiJieGuo == QLatin1String("1") ? CellState::Right : CellState::Wrong;
}

QString ExamFlow::cellStateText(CellState state)
{
    switch (state) {
    case CellState::Unanswered: return QStringLiteral("未答");
    case CellState::Answered: return QStringLiteral("已答");
    case CellState::Right: return QStringLiteral("答对");
    case CellState::Wrong: return QStringLiteral("答错");
    }
    // Reached only for a value outside the enumerators.
    return {};
}

QString ExamFlow::errorTipTimerText() const
{
    return QStringLiteral("页面将在%1秒后自动关闭，回到考试主页面").arg(m_tipSeconds);
}

QString ExamFlow::errorTipAnswerText() const
{
    if (!m_session.contains(m_shown))
        return {};
    // Unlike answerResultText(), this shows the stored key as it is, without displayKey().
    return QStringLiteral("正确答案：") + m_session.item(m_shown).key;
}

QString ExamFlow::confirmationText() const
{
    return m_confirm == Confirm::FailPrompt ? QStringLiteral("操作提示：你考试已不及格！") : QStringLiteral("操作提示：");
}

QString ExamFlow::resultCloseText() const
{
    return QStringLiteral("页面将在%1秒后自动关闭").arg(m_resultSeconds);
}

QString ExamFlow::resultText(int score)
{
    // ExamSession::passes() chooses between the pass and fail wording; the score is filled into
    // either.
    return ExamSession::passes(score)
        ? QStringLiteral("  恭喜您，您本次考试得%1分，\n合格！请准备下一科目的训练和\n考试。").arg(score)
        : QStringLiteral("  很遗憾，您本次考试得%1分，\n不及格！祝你下次考试成功！").arg(score);
}

QString ExamFlow::scoreText() const
{
    return QStringLiteral("本次考试成绩：%1分").arg(m_score);
}
