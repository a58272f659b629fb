#pragma once

#include <QString>
#include <QStringList>

class Database;

// The six question banks. Every learning record is keyed by the bank code.
struct BankInfo
{
    // What a bank is examined as: its first tab, its exam card and the other subjects' tabs.
    enum class Kind { Subject1, Restore, Subject4 };

    const char *code;         // "C1C2C3C4" …
    const char *label;        // as shown in captions; empty for subject 4
    QStringList generalParts; // counted as "通用题库"
    QString specialPart;      // counted as "专用题库"; empty when none
    bool usesLocal;           // counts the local-regulation questions
    int examQuestions;        // 100 or 50
    int examMinutes;          // 45 or 30
    int pointsPerQuestion;    // 1 or 2
    int judgeBlock;           // 判断题 drawn per exam
    int choiceBlock;          // 选择题 drawn per exam
    int multiBlock;           // 多选题 drawn per exam
    // Start window: the bank's button and picture.
    const char *buttonName;   // "ButtonC1C2C3C4" …
    const char *buttonCaption;
    int pictureX;             // left edges inside the group box at design width
    int buttonX;
    // Main window: width of its tabs.
    int tabWidth;
    Kind kind;
    bool otherSubjects;       // 科目二, 科目三 and 相关知识 are offered beside the first tab
    // The licence types the description names; empty: all three car groups.
    const char *licenceTypes; // "小型汽车（C1 C2 C3 C4）" …
    // The time the description line names. The motorcycle line says 30 minutes, while its
    // exam runs the 45 minutes of every bank but HF.
    int describedMinutes;

    // The exam card's 车型 when the bank fixes it ("恢复驾驶", "全部车型"); empty otherwise.
    QString examCarType() const;
    // The exam card's 申请原因.
    QString examReason() const;

    // The caption of the main window's first tab; subject 4 names it by the title setting.
    QString firstTabCaption(const QString &subject4Title) const;
    bool isSubject4() const;
};

const QList<BankInfo> &allBanks();
// nullptr for an unknown code.
const BankInfo *findBank(const QString &code);

// The parts Config enables for the bank, in the order the table holds them. Only a known bank
// code is used as a column name. Throws DatabaseError.
QStringList BuildBankPartFilter(Database &db, const QString &bankCode);

// The description line of the main window for a bank and its counts; empty for an unknown code.
QString BankDescription(const QString &bankCode, int general, int special, int local);
