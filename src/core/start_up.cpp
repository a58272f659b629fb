/*
 * Prepares the program's start. It finds the edition from the program folder and opens either a
 * school's PostgreSQL server or the local database file. On the local file it imports a shipped
 * question bank if one is present. It lays out the start window for the installed set of modules
 * and words the screen-resolution offers. openDatabase() must succeed before
 * prepareLocalChapter(), which reads the questions of the learner's area from the opened database.
 */
#include "start_up.h"

#include "bank.h"
#include "bank_update.h"
#include "program_context.h"
#include "question_repository.h"
#include "text_helpers.h"

#include <QFileInfo>

namespace start_up {

Edition editionOf(const QString &programFolder)
{
    // The edition is decided only by whether this picture file exists in the program folder.
    return QFileInfo::exists(QDir(programFolder).filePath(QStringLiteral("image/picture_663.jpg")))
        ? Edition::Workstation
        : Edition::Standard;
}

QString versionLine(Edition edition)
{
    return QStringLiteral("版本: ") + ProgramContext::SoftwareVersion
        + (edition == Edition::Workstation ? QStringLiteral(" 无盘站版") : QStringLiteral(" 正式版"));
}

bool openDatabase(ProgramContext &ctx, QString *error)
{
    // Every derived field is reset first, so an earlier open leaves nothing behind when this one
    // fails or takes the other path.
    ctx.latestVersion.clear();
    ctx.currentBankCode.clear();
    // An absent or unknown area is stored as empty text, never NULL.
    ctx.localAreaName = ProvinceName(ctx.settings.text(keys::Area), QStringLiteral(""));
    // A null result from ProvinceName is replaced with an empty text, so later statements bind ""
    // and never NULL.
    if (ctx.localAreaName.isNull())
        ctx.localAreaName = QStringLiteral("");
    ctx.edition = editionOf(ctx.folder);
    ctx.databasePath = ctx.userPath(Database::FileName);
    ctx.bankUpdateNotice.clear();
    ctx.answers.reset();
    const QString server = ctx.settings.text(keys::DatabaseServer).trimmed();
    // A non-empty server setting always wins over the local file; the local database path is still
    // set, but nothing is opened there.
    if (!server.isEmpty()) {
        // A school's server: the questions and every record live there; the seat keeps only
        // the answers the server could not take yet.
        if (!ctx.db.openServer(server)) {
            *error = ctx.db.lastError();
            return false;
        }
        try {
            ctx.answers = std::make_unique<AnswerQueue>(ctx.db, ctx.userPath(AnswerQueue::FileName));
        } catch (const DatabaseError &e) {
            *error = e.message();
            // If the answer queue cannot be made, the server connection is closed, so a failed
            // start never leaves the database open.
            ctx.db.close();
            return false;
        }
        return true;
    }
    if (!ctx.db.open(ctx.databasePath, ctx.edition)) {
        *error = ctx.db.lastError();
        return false;
    }
    if (!ctx.shippedBankPath.isEmpty()) {
        // A package upgrade shipped newer questions: bring them in, the learner's records kept.
        try {
            // A return of 0 leaves the notice empty; a failed import keeps the start going and
            // puts the reason in the notice instead.
            if (const int version = bank_update::updateFromShipped(ctx.db, ctx.shippedBankPath))
                ctx.bankUpdateNotice = bank_update::updatedNotice(version);
        } catch (const DatabaseError &e) {
            ctx.bankUpdateNotice = QStringLiteral("新版本题库未能导入，仍使用原来的题库：") + e.message();
        }
    }
    return true;
}

void prepareLocalChapter(ProgramContext &ctx)
{
    QuestionRepository questions(ctx.db);
    // The count of questions in the part named after the area, which is empty text when no area is
    // set.
    ctx.localQuestionCount = questions.countInParts({ctx.localAreaName});
    // Only a row that differs is written: an unchanged start leaves the file alone (no journal,
    // no sync before the start window shows).
    questions.setLocalChapter(ctx.localAreaName, ctx.localQuestionCount);
}

StartLayout startLayout(const QString &moKuai)
{
    StartLayout l;
    for (int i = 0; i < BankCount; ++i) {
        // The layout starts from each bank's own positions; a module code that is not listed keeps
        // them, with shrink at 0 and the other widths unchanged.
        l.bankX[i] = allBanks().at(i).pictureX;
        l.buttonX[i] = allBanks().at(i).buttonX;
    }
    auto only = [&](std::initializer_list<int> banks) {
        // Hides every bank, then shows only the listed ones.
        l.bankVisible.fill(false);
        for (int b : banks)
            l.bankVisible[b] = true;
    };
    int shrink = 0;
    if (moKuai == QLatin1String("XHKM")) {
        l.windowWidth = 680;
        only({0, 1, 2, 3});
        const int xs[] = {36, 186, 336, 486};
        for (int i = 0; i < 4; ++i)
            l.bankX[i] = l.buttonX[i] = xs[i];
        shrink = 72;
    } else if (moKuai == QLatin1String("XHK")) {
        l.windowWidth = 630;
        only({0, 1, 2});
        const int xs[] = {66, 236, 406};
        for (int i = 0; i < 3; ++i)
            l.bankX[i] = l.buttonX[i] = xs[i];
        shrink = 122;
    } else if (moKuai == QLatin1String("M") || moKuai == QLatin1String("F") || moKuai == QLatin1String("W")) {
        l.windowWidth = 630;
        const int bank = moKuai == QLatin1String("M") ? 3 : moKuai == QLatin1String("F") ? 4 : 5;
        only({bank});
        shrink = 122;
        // The one bank is placed at (697 − 122 − 105) / 2 = 235 for both its picture and its
        // button.
        l.bankX[bank] = l.buttonX[bank] = (697 - shrink - 105) / 2;
    }
    if (shrink) {
        // Whenever banks are hidden, the group box, button text and exit button shrink by the same
        // amount, and the settings group takes the group box's width.
        l.changed = true;
        l.groupBoxWidth -= shrink;
        l.buttonTextWidth -= shrink;
        l.buttonExitX -= shrink;
        l.grpSetWidth = l.groupBoxWidth;
    }
    // Each box is centred in the window: for example a 630-wide window gives a label left of (630
    // − 390) / 2 = 120.
    l.groupBoxLeft = (l.windowWidth - l.groupBoxWidth) / 2;
    l.grpSetLeft = (l.windowWidth - l.grpSetWidth) / 2;
    l.label1Left = (l.windowWidth - 390) / 2;
    return l;
}

namespace {

QString sizeText(QSize size)
{
    // For example a 1366 by 768 screen gives "1366X768".
    return QStringLiteral("%1X%2").arg(size.width()).arg(size.height());
}

const QString NetbookHint = QStringLiteral("（提示：一般上网本的默认分辨率是1024X600）");

} // namespace

ResolutionOffer firstStartResolutionOffer(QSize screen)
{
    // The first-start offer always proposes 1024 by 768.
    return {QStringLiteral("您当前系统的分辨率为:") + sizeText(screen) + QStringLiteral(" 小于1024X768，分辨率太小，用户体验不好。\n")
                + QStringLiteral("强烈建议您把分辨率设置为至少：1024X768\n")
                + QStringLiteral("如需把分辨率设置到:1024X768 点【确定】 否则点【取消】\n\n")
                + QStringLiteral("提示：您可以点软件界面【设置分辨率】按钮切分辨率到1024X768或1026X600。\n")
                + QStringLiteral("如需帮助请联系客服。\n") + NetbookHint + QStringLiteral("\n\n")
                + QStringLiteral("本提示只显示1次，下次打开软件时将不再显示！"),
            QSize(1024, 768)};
}

ResolutionOffer resolutionOffer(QSize screen)
{
    // A screen lower than 768 is offered 1024 by 768; any other screen is offered 1024 by 600.
    if (screen.height() < 768)
        return {QStringLiteral("您当前系统的分辨率为：") + sizeText(screen) + QStringLiteral("   （分辨率太小，用户体验不好）\n")
                    + QStringLiteral("需要切换到：1024X768（使用本软件时推荐使用此分辨率）吗？\n")
                    + QStringLiteral("切换到:1024X768 点【确定】 否则点【取消】\n\n") + NetbookHint,
                QSize(1024, 768)};
    return {QStringLiteral("您当前系统的分辨率为：") + sizeText(screen) + QStringLiteral("  （使用本软件时推荐分辨率至少：1024X768）\n")
                + QStringLiteral("需要切换到：1024X600吗？\n") + QStringLiteral("切换到:1024X600 点【确定】 否则点【取消】\n\n")
                + NetbookHint,
            QSize(1024, 600)};
}

} // namespace start_up
