#pragma once

#include "notebook.h"
#include "practice_options.h"
#include "practice_set.h"
#include "question_repository.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QVector>

#include <array>
#include <memory>

class AnswerQueue;
class Clock;
class Database;
class MemoryStates;
class PracticeRecords;
class QRandomGenerator;

// The three question types.
namespace question_types {
inline const QString TrueFalse = QStringLiteral("判断题");
inline const QString Choice = QStringLiteral("选择题");
inline const QString MultipleChoice = QStringLiteral("多选题");
inline bool isKnown(const QString &type) { return type == TrueFalse || type == Choice || type == MultipleChoice; }
} // namespace question_types

// The learner's answer from the four chosen flags: letters in A–D order, or "正确" (C) /
// "错误" (D) for a true/false question; empty when nothing is chosen.
QString MakeAnswerText(const std::array<bool, 4> &selected, const QString &type);
// The option lines (0 = A … 3 = D) that marking the key colours, in A–D order.
QList<int> MarkedOptions(const QString &type, const QString &key);
// The span of option line `option` in the "#"-joined text shown with a line break of
// `breakWidth` positions: from the line's first character over its text and its break.
struct TextSpan
{
    int start = 0;
    int length = 0;
};
TextSpan SetTestContentColor(int option, const QString &text, int breakWidth);
// The text the content box shows, "#"-joined: a true/false question gets "#正确#错误".
QString ContentText(const Question &q);

// One practice over a question set: the cursor with 1-based record numbers and the
// before-first / after-last reports, the resume position, judging and recording answers, the
// notebook rule, the voice prompts and the automatic next. The window shows its state and
// redraws on changed().
class PracticeRun : public QObject
{
    Q_OBJECT
public:
    enum class Result { None, Right, Wrong };
    enum class NotebookCommand { None, Add, Remove };

    PracticeRun(Database &db, const QuestionRepository &questions, Clock &clock, QRandomGenerator &random,
                QObject *parent = nullptr);
    ~PracticeRun() override;

    // The bank and the mode (its tag names the options' section); options may be null for the
    // designed ones. Call before start().
    void setMode(const QString &bankCode, const QString &modeTag, PracticeOptions *options, SettingsModel *settings);
    // With a school's server: answers go through the queue that keeps them while the server is away.
    void setAnswerQueue(AnswerQueue *queue) { m_answers = queue; }

    // Reads the set; the cursor stands on the first question and reports before-first.
    // Throws DatabaseError.
    void open(const PracticeSet &set);
    // The start of practice: clock from zero, the set opened, the cursor on the resume
    // position (never in the random mode, nor when the records are cleared on each opening).
    void start(const PracticeSet &set, bool clearedOnOpening);
    // Remembers the current position for the next opening of this mode and bank.
    void savePosition();
    void stop();

    int count() const { return static_cast<int>(m_ids.size()); }
    int recNo() const { return m_recNo; }     // 0 when the set is empty
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    bool isEmpty() const { return m_ids.isEmpty(); }
    int currentTestId() const { return m_recNo > 0 ? m_ids.at(m_recNo - 1) : 0; }

    // Cursor moves; a move that cannot go further sets the report and stays. Each emits moved().
    void first();
    void prior();
    void next();
    void last();
    void moveTo(int recNo);

    // "上一题" / "下一题": refused with a message while a multiple-choice answer waits for
    // "选择完毕"; otherwise the explanation is emptied and the cursor moves unless it already
    // reports the end. Returns false when refused.
    bool previous();
    bool forward();
    // The number box: every change of its text. Returns the text the box must show.
    QString jump(const QString &text);
    // "未答题": the count message, then the whole bank with the unanswered questions first.
    void unansweredFirst();

    // The question under the cursor (options shuffled when asked). Throws DatabaseError.
    Question current(bool shuffleOptions) const;
    // The shown question as read by the last move.
    const Question &question() const { return m_question; }

    // Answering: an answer button (0 = A … 3 = D), "选择完毕", "清除答题记录".
    void clickOption(int option);
    void submitMultipleChoice();
    void clearRecords();
    // The notebook: "添加此题", "移除此题", "全部清空".
    void addToNotebook();
    void removeFromNotebook();
    void clearNotebook();

    // What the window shows.
    const std::array<bool, 4> &selected() const { return m_selected; }
    QString answerText() const { return MakeAnswerText(m_selected, m_question.type); }
    bool unanswered() const { return m_unanswered; }        // "未作答    " shown
    Result result() const { return m_result; }
    const QString &explanation() const { return m_explanation; }
    const QString &contentText() const { return m_content; }     // "#"-joined
    const QList<int> &markedOptions() const { return m_marked; }
    bool lastAnswerRight() const { return m_lastRight; }
    QString clockText() const;
    bool clockRunning() const { return m_clockRunning; }
    PracticeOptions &options() { return *m_options; }

    // The one-shot timers: automatic next 350 ms, reading the key 400 ms, every-question
    // reading 3000 ms. Their slots may be called directly.
    QTimer autoNextTimer;
    QTimer soundDelayTimer;
    QTimer tipKeyDelayTimer;

    Clock &clock() const { return m_clock; }

public slots:
    void autoNextTimeout();
    void soundDelayTimeout();
    void tipKeyDelayTimeout();

signals:
    void moved();
    // Anything shown changed.
    void changed();
    void message(const QString &title, const QString &text);
    // A WAV file of the sound folder to play.
    void soundRequested(const QString &fileName);
    // The set became empty.
    void emptied();

private:
    void moveWork();
    void judge();
    // Records an answer: the answer in the practice records and the notebook rule's entry or
    // removal, in one transaction (whatever else an answer writes belongs in it too). True when
    // the question left the notebook of the notebook practice.
    bool recordAnswer(const QString &type);
    bool recordThroughQueue(const QString &type);
    void store(const QString &type);
    void notebookRule(NotebookCommand command);
    // The notebook's entry or removal for the shown question; true when it was removed in the
    // notebook practice (the set must then be read again).
    bool applyNotebookRule(NotebookCommand command);
    void readAfterNotebookRemoval();
    void setUpAnswer(const QString &previous);
    void drawContent();
    void enterEmptyState();
    void readRows(const PracticeSet &set);
    static void startOnce(QTimer &timer);
    bool guardRefuses();
    bool isNotebookMode() const;
    bool leavesNotebook(int testId) const;
    bool resumes() const;

    Database &m_db;
    const QuestionRepository &m_questions;
    Clock &m_clock;
    QRandomGenerator &m_random;
    std::unique_ptr<PracticeRecords> m_records;
    std::unique_ptr<Notebook> m_notebook;
    std::unique_ptr<MemoryStates> m_memory;
    qint64 m_memoryRow = 0;    // TestId whose answer in this showing the memory model has taken
    AnswerQueue *m_answers = nullptr;
    PracticeOptions m_designed;
    PracticeOptions *m_options = &m_designed;
    SettingsModel *m_settings = nullptr;
    QString m_bank;
    QString m_tag;

    PracticeSet m_set;
    QVector<int> m_ids;
    int m_recNo = 0;
    bool m_bof = true;
    bool m_eof = true;
    bool m_opened = false;

    Question m_question;
    std::array<bool, 4> m_selected{};
    bool m_answerPending = false;
    QString m_answeredType, m_answeredKey, m_answeredNotes;
    int m_answeredRow = 0;     // TestId of the question the last option click was on, 0 after a move
    bool m_lastRight = false;
    QString m_speakKey;
    bool m_unanswered = true;
    Result m_result = Result::None;
    QString m_explanation;
    QString m_content;
    QList<int> m_marked;
    QDateTime m_started;
    bool m_clockRunning = false;
};
