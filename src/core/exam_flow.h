#pragma once

#include "exam_keys.h"
#include "exam_session.h"

#include <QObject>
#include <QString>
#include <optional>

class Clock;

// What the exam screen shows on top: the notice page, the exam screen with no overlay, the
// 2013 mode's error tip, the fail prompt (the exam screen stays usable under it), the hand-in
// confirmation, the result, and the paper opened for review after it.
enum class ExamState { Notice, Answering, ErrorTip, FailPrompt, Confirmation, Result, Review };

// A question's grid cell as the learner reads it: before the hand-in only whether it is
// answered, afterwards whether the answer is right.
enum class CellState { Unanswered, Answered, Right, Wrong };

// The exam screen as a state machine over an ExamSession: which page and overlays show, the
// exam clock with its five-minute warning and time-out, the error tip's and the result's
// count-downs, the 2012 mode's automatic advance, what the keypad does in each state, and the
// texts the window writes. Time comes from the Clock: the window calls advance() when
// msToNextEvent() has passed (a test moves a ManualClock instead). The window draws the state
// on stateChanged() and forwards the learner's input to the commands.
class ExamFlow : public QObject
{
    Q_OBJECT
public:
    ExamFlow(Database &db, const BankInfo &bank, QRandomGenerator &random, Clock &clock, QObject *parent = nullptr);

    ExamSession &session() { return m_session; }
    const ExamSession &session() const { return m_session; }
    bool newTestMode() const { return m_session.newTestMode(); }
    void setNewTestMode(bool on) { m_session.setNewTestMode(on); }

    // Commands. Each leaves the state consistent and reports it by stateChanged().

    // "确 定" and "重 考": a fresh paper, the clock from the bank's minutes, question 1, every
    // overlay closed. A shortage message leaves everything as it was. Throws DatabaseError.
    QString start(const QStringList &parts, const QByteArray &textKey, bool shuffle);
    // An answer button or check box (0 = A or √ … 3 = D).
    void choose(int letter);
    // "上一题" / "下一题" (the keypad's too, which work in every state once a paper is drawn).
    void previous();
    void next();
    void cellClicked(GridCell cell);
    // A keypad jump: shows question n without committing.
    void jumpTo(int n);
    // "继续考试" on the error tip, or its close picture.
    void continueFromErrorTip();
    // "交 卷": the hand-in confirmation.
    void openHandIn();
    // "继续考试" on the confirmation or the fail prompt.
    void continueExam();
    // "确认交卷": hands in once; the score, or nullopt when the exam was not running. Throws
    // DatabaseError, and the confirmation then stays open for another try.
    std::optional<int> submit();
    // "查看考题": the result closes and the paper opens for review.
    void viewPaper();
    // "关 闭" on the result: the result closes and its count-down stops; the window then asks
    // whether to leave or to review.
    void closeResult();
    // "继续考试" on the five-minute warning.
    void closeFiveMinuteWarning();
    // The window closed: no count-down runs on.
    void stop();

    // The keypad: the state the key table reads, and a press of the commands with these ids
    // (ids: the exam's key plan). Confirm-start asks the window through startRequested().
    exam_keys::ScreenState keyState() const;
    void keysPressed(const QList<int> &pressed, const std::array<int, exam_keys::CommandCount> &ids);

    // Time: runs every count-down step that is due by the clock, in order.
    void advance();
    // Milliseconds until the next step is due; -1 when nothing counts down.
    qint64 msToNextEvent() const;

    // The state.
    ExamState state() const;
    bool noticeShown() const { return m_stage == Stage::Notice; }
    // The exam screen takes mouse input (not under the error tip, the confirmation or the result).
    bool screenEnabled() const;
    // The question on display; 0 before the first.
    int shownQuestion() const { return m_shown; }
    // The answer shown as "您的答案": the choice being made, or the committed one.
    QString answerText() const { return m_answerText; }
    // The type tip of the question on display.
    QString typeTip() const;
    // Under the question: empty while answering; after the hand-in "答题正确！" or the key.
    QString answerResultText(int n) const;
    CellState cellState(int n) const;
    static QString cellStateText(CellState state);
    bool previousEnabled() const { return m_previousEnabled; }
    bool nextEnabled() const { return m_nextEnabled; }
    bool handInEnabled() const { return m_session.isRunning(); }
    bool autoAdvancePending() const { return m_advanceDue >= 0; }
    qint64 msToAutoAdvance() const;

    QString clockText() const { return m_session.clockText(); }
    bool fiveMinuteWarningShown() const { return m_fiveMinuteShown; }

    bool errorTipShown() const { return m_tipShown; }
    // The seconds the error tip's count-down shows (10 … 1).
    int errorTipSeconds() const { return m_tipSeconds; }
    bool errorTipContinueEnabled() const { return m_tipShown && m_tipSeconds <= 5; }
    QString errorTipTimerText() const;
    // "正确答案：" and the key of the question the tip shows, as stored.
    QString errorTipAnswerText() const;

    bool confirmationShown() const { return m_confirm != Confirm::None; }
    bool failPromptShown() const { return m_confirm == Confirm::FailPrompt; }
    QString confirmationText() const;
    // "继续考试" on the confirmation; shut for good by a time-out.
    bool continueExamEnabled() const { return !m_timedOut; }

    bool resultShown() const { return m_resultShown; }
    // The seconds the result's count-down shows (10 … 1).
    int resultSeconds() const { return m_resultSeconds; }
    QString resultCloseText() const;
    bool handedIn() const { return m_stage == Stage::HandedIn || m_stage == Stage::Review; }
    int score() const { return m_score; }
    bool passed() const { return ExamSession::passes(m_score); }
    // The result memo: the score with the pass or fail line.
    QString resultText() const { return resultText(m_score); }
    static QString resultText(int score);
    // The legend's line, "本次考试成绩：…分".
    QString scoreText() const;
    bool legendShown() const { return m_stage == Stage::Review; }

signals:
    void stateChanged();
    // Question n is shown (also when shown again).
    void questionShown(int n);
    // The learner left question n for another one, or the exam screen for the result.
    void movedOn(int n);
    // The answer of question n was committed: its grid cell changes.
    void answerCommitted(int n);
    // "已经是第一题！" / "已经是最后一题！"; the state is drawn before it.
    void boundaryReached(const QString &message);
    // The confirm-start key on the notice page.
    void startRequested();
    // The exam was handed in with this score (the records changed).
    void handInDone(int score);

private:
    enum class Stage { Notice, Running, HandedIn, Review };
    enum class Confirm { None, HandIn, FailPrompt };

    void changed() { emit stateChanged(); }
    void onQuestionShown(int n);
    void openErrorTip();
    void errorTipStep();
    void resultStep();
    void autoAdvance();
    qint64 now() const;

    Clock &m_clock;
    ExamSession m_session;
    Stage m_stage = Stage::Notice;
    Confirm m_confirm = Confirm::None;
    int m_shown = 0;
    QString m_answerText;
    bool m_previousEnabled = false;
    bool m_nextEnabled = true;
    bool m_fiveMinuteShown = false;
    bool m_tipShown = false;
    int m_tipSeconds = 10;
    bool m_resultShown = false;
    int m_resultSeconds = 10;
    bool m_timedOut = false;
    int m_score = 0;
    // When each count-down's next step is due, in steady milliseconds; -1 when it is not running.
    qint64 m_clockDue = -1;
    qint64 m_tipDue = -1;
    qint64 m_resultDue = -1;
    qint64 m_advanceDue = -1;
};
