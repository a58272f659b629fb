#pragma once

#include "bank.h"
#include "exam_paper.h"

#include <QObject>
#include <QString>
#include <QVector>
#include <array>
#include <optional>

class AnswerQueue;
class Clock;
class Database;
class QRandomGenerator;

// Where the learner leaves a question for: the next, the previous or a clicked grid cell.
enum class NavTarget { Next, Last, NewCell };

// Where an exam stands. A hand-in passes through HandingIn exactly once: whatever arrives
// while it runs (a key, a timer, a second click) finds the exam no longer running.
enum class ExamPhase { NotStarted, Running, HandingIn, HandedIn };

// A cell of the ten-column answer grid; question row × 10 + col + 1.
struct GridCell
{
    int col = 0;
    int row = 0;
    bool operator==(const GridCell &) const = default;
};

// One simulated exam in a window: the paper, the pending and committed answers, the 2012 and
// 2013 commit rules, the error tip and fail prompt decisions, the clock, the hand-in and the
// result. The window shows what the signals say and feeds the learner's actions in; the
// random draw and the clock ticks come from outside.
class ExamSession : public QObject
{
    Q_OBJECT
public:
    ExamSession(Database &db, const BankInfo &bank, QRandomGenerator &random, QObject *parent = nullptr);

    const BankInfo &bank() const { return m_bank; }
    // The clock the hand-in's memory update reads; the system clock unless set.
    void setClock(Clock *clock) { m_clock = clock; }
    // With a school's server: the hand-in goes through the queue that keeps it while the server
    // is away, and is stored when the server is back.
    void setAnswerQueue(AnswerQueue *queue) { m_answers = queue; }

    // The 2013 mode: the first commit is final, a wrong answer shows the error tip, the fail
    // prompt comes at the threshold. False: the 2012 mode.
    bool newTestMode() const { return m_newMode; }
    void setNewTestMode(bool on) { m_newMode = on; }

    // Draws a fresh paper and starts the clock; answers, flags and choice are reset and
    // question 1 is shown. A pool too small for its block gives the message and leaves
    // everything as it was. Throws DatabaseError.
    QString start(const QStringList &parts, const QByteArray &textKey, bool shuffle);
    bool isStarted() const { return !m_paper.isEmpty(); }

    int questionCount() const { return static_cast<int>(m_paper.size()); }
    const QVector<ExamItem> &paper() const { return m_paper; }
    const ExamItem &item(int n) const { return m_paper.at(n - 1); }
    bool contains(int n) const { return n >= 1 && n <= questionCount(); }
    int lastRow() const { return (questionCount() - 1) / 10; }

    // The grid's current cell; after the hand-in's review it lies outside the grid.
    GridCell currentCell() const { return m_cell; }
    // The question on display; 0 when the current cell is outside the grid.
    int current() const;

    bool canAnswer() const { return m_canAnswer; }
    ExamPhase phase() const { return m_phase; }
    bool isRunning() const { return m_phase == ExamPhase::Running; }
    bool handedIn() const { return m_phase == ExamPhase::HandedIn; }
    bool failTipShown() const { return m_failTipShown; }
    NavTarget navTarget() const { return m_navTarget; }
    const std::array<bool, 4> &pendingChoice() const { return m_pending; }

    // Letters (or "√"/"×" for true/false) of the flags in A–D order.
    static QString ChoiceToAnswer(const std::array<bool, 4> &flags, const QString &type);
    // Whether the answer buttons take a choice for question n.
    bool answerButtonsEnabled(int n) const;
    // True when question n holds a committed answer that is wrong.
    bool isWronglyAnswered(int n) const;

    // A choice (0 = A or √ … 3 = D): single answers replace the pending one, multiple choice
    // toggles the letter.
    void choose(int letter);
    // Stores the pending choice on question n by the mode's rule.
    void CommitAnswer(int n);

    // "上一题"/"下一题": commit, then the error tip or the move, then the fail check.
    void previousOrNext(NavTarget target);
    // A click on another grid cell; the cell becomes current at once.
    void cellClicked(GridCell cell);
    // The move that waited for the error tip to close, by the navigation target; a fail prompt
    // that came due while the tip was open follows it.
    void continueAfterTip();
    // A keypad jump: shows question n without committing; the pending choice is dropped.
    void jumpTo(int n);
    int firstUnanswered() const;

    int wrongCount() const;
    int lostPoints() const { return wrongCount() * m_bank.pointsPerQuestion; }

    // The clock: seconds left, "MM:SS", and one tick of the 1-second timer.
    int remainingSeconds() const { return m_remaining; }
    QString clockText() const;
    void tick();
    bool clockRunning() const { return m_clockRunning; }

    // Ends the exam once: commits the question on display (without moving, without the error
    // tip, the fail prompt or a boundary message), stops the clock and the answering, scores
    // the paper, notes wrong answers in the bank's notebook, updates the memory of every
    // answered question and stores the score in its history. nullopt when the exam is not
    // running (not started, or a hand-in ran or is running). Throws DatabaseError; the exam
    // then runs on, so the hand-in can be repeated.
    std::optional<int> HandIn();
    int score() const;
    static bool passes(int score) { return score >= 90; }
    // After the result: no cell is current, the paper can be browsed.
    void review();

signals:
    // Show question n; the current cell holds it.
    void questionShown(int n);
    // The pending answer text as "您的答案" shows it.
    void pendingChanged(const QString &answer);
    // Question n holds a newly committed answer (its grid cell changes).
    void answerCommitted(int n);
    // Start the automatic advance (2012 mode).
    void autoAdvanceWanted();
    void navButtonsChanged(bool previousEnabled, bool nextEnabled);
    void boundaryReached(const QString &message);
    void errorTipWanted();
    // The fail prompt; never while the error tip is open.
    void failPromptWanted();
    void clockChanged(const QString &text);
    void fiveMinuteWarning(bool show);
    void timeUp();

private:
    void moveNext();
    void moveLast();
    void showNewCell();
    void select(GridCell cell);
    void failCheck();
    void recordMemory();

    Database &m_db;
    const BankInfo &m_bank;
    QRandomGenerator &m_random;
    Clock *m_clock = nullptr;
    AnswerQueue *m_answers = nullptr;
    QVector<ExamItem> m_paper;
    GridCell m_cell;
    GridCell m_newCell;
    NavTarget m_navTarget = NavTarget::Next;
    std::array<bool, 4> m_pending{};
    bool m_newMode = false;
    bool m_canAnswer = true;
    ExamPhase m_phase = ExamPhase::NotStarted;
    bool m_failTipShown = false;
    bool m_tipOpen = false;        // the error tip waits for its continue step
    bool m_failPromptDue = false;  // the fail prompt waits for the error tip to close
    bool m_fiveMinTipDue = true;   // once per window, not per exam
    bool m_clockRunning = false;
    int m_remaining = 0;
};
