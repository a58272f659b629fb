#pragma once

#include <QString>
#include <QStringList>
#include <array>

class ProgramContext;

// Choosing a question bank: what the main window shows for it, its part list, its practice
// records on first use, and the visit count.
namespace bank_selection {

struct MainWindowTabs
{
    int tabWidth = 249;
    QString firstTabCaption;
    std::array<bool, 3> pagesVisible{false, false, false}; // 科目二, 科目三, 相关知识
};

// The tab captions and visibility for a bank (reads TitleFunc.KM4Title and chkKM2/3, chkXGZS).
MainWindowTabs tabsFor(const ProgramContext &ctx, const QString &bankCode);

// The description line, from the fixed question-count groups. Throws DatabaseError.
QString describe(ProgramContext &ctx, const QString &bankCode);

// Sets ctx.bankPartFilter; false when Config enables no part for the bank.
bool loadParts(ProgramContext &ctx, const QString &bankCode);

// Creates the bank's Exercise rows, once, in one transaction. Returns how many were created.
int ensureExerciseRows(ProgramContext &ctx, const QString &bankCode);

// Counts a visit; returns Account.Times as text, or empty when the bank has no Account row.
QString countVisit(ProgramContext &ctx, const QString &bankCode);

} // namespace bank_selection
