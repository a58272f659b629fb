#include "settings_forms.h"

#include "media_files.h"
#include "settings_model.h"
#include "text_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace settings_forms {

bool isSchoolMode(const QString &storedMode)
{
    return storedMode != QLatin1String("GeRen");
}

QString modeDescription(bool school)
{
    const QString join = QStringLiteral("\n");
    if (school)
        return QStringList{QStringLiteral("驾校模式：更便于驾校培训使用"), QStringLiteral("1.完全定制的驾校信息，便于驾校良好形象的树立与推广"),
                           QStringLiteral("2.更多人性化设计为驾校培训带来极大方便")}
            .join(join);
    return QStringList{QStringLiteral("个人模式：更便于个人学习使用"), QStringLiteral("1.可以保存学习进度"), QStringLiteral("2.涵盖科目一、二、三全部内容")}
        .join(join);
}

QString testModeLabel(bool newMode)
{
    return newMode ? QStringLiteral("（当前模式:【2013正式考试模式】答题后不可修改答案）")
                   : QStringLiteral("（当前模式:【2012年旧模式】答题后可修改答案）");
}

QString testModeNote(bool newMode)
{
    const QString cr = QStringLiteral("\r");
    if (newMode)
        return QStringList{QStringLiteral("1.答题后需要手动点下一题"), QStringLiteral("2.作答后如果答错会提示正确答案，并且不允许修改已选答案。"),
                           QStringLiteral("3.错题数累计超过10道题后，提示本次考试已经不及格，是交卷还是继续考试"),
                           QStringLiteral("  选择继续考试可以继续答题，但是已经不及格，因为错题数已经超过10道题")}
            .join(cr);
    return QStringList{QStringLiteral("1.答题后自动转到下一题。"), QStringLiteral("2.未交卷前可以修改答案，答题后不提示对错 。 "),
                       QStringLiteral("3.考试过程中不提示分数和是否通过考试，只有点交卷后才提示 。 ")}
        .join(cr);
}

PassLineInput readPassLine(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        return {};
    if (n > 0 && n <= 100)
        return {PassLineInput::Store, n};
    return {PassLineInput::OutOfRange, n};
}

QString passLineToLoad(const QString &stored)
{
    // Nothing stored types nothing, so opening the settings writes nothing new.
    if (stored.trimmed().isEmpty())
        return QString();
    const PassLineInput input = readPassLine(stored);
    return input.kind == PassLineInput::Store ? QString::number(input.value) : QStringLiteral("90");
}

QPair<QString, QString> localQuestionKeys(const QString &area, const QString &oldArea, bool ticked)
{
    if (ticked)
        return {oldArea.isEmpty() ? area : oldArea, oldArea};
    const bool localOn = oldArea.isEmpty() || oldArea == area;
    if (localOn)
        return {QStringLiteral("28"), area}; // a province without local questions
    return {area, oldArea};
}

PasswordSave passwordAction(const QString &first, const QString &second)
{
    if (first.isEmpty() && second.isEmpty())
        return PasswordSave::AskToClear;
    if (first != second)
        return PasswordSave::Mismatch;
    return PasswordSave::Stored;
}

namespace {

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

bool saveTitleFunc(SettingsModel &s, const TitleFuncValues &v)
{
    const auto [area, oldArea] = localQuestionKeys(s.text(keys::Area), s.text(keys::OldArea), v.localQuestions);
    const QList<QPair<SettingKey, QString>> writes{
        {keys::SoftTitle, v.softTitle},
        {keys::HideHelpBtn, flag(v.hideHelp)},
        {keys::HideSetBtn, flag(v.hideSet)},
        {keys::SetBarShowText, flag(v.textBar)},
        {keys::ScrollText, v.scrollText},
        {keys::ScrollV, QString::number(v.scrollSpeed)},
        {keys::ZhangJieBtn, flag(v.modules[0])},
        {keys::ShunXuBtn, flag(v.modules[1])},
        {keys::SuiJiBtn, flag(v.modules[2])},
        {keys::ZhuanXiangBtn, flag(v.modules[3])},
        {keys::MoNiBtn, flag(v.modules[4])},
        {keys::CuoTiBtn, flag(v.modules[5])},
        {keys::ZhiNengFuXiBtn, flag(v.reviewModule)},
        {keys::XuanXiangLuanXu, flag(v.shuffle)},
        {keys::TestMode, flag(v.newTestMode)},
        {keys::ShowJiaXiaoInfo, v.showStatistics ? QStringLiteral("0") : QStringLiteral("1")},
        {keys::Area, area},
        {keys::OldArea, oldArea},
        {keys::XianShiChongKao, flag(v.retake)},
        {keys::QingKongXueXiJiLu, flag(v.clearRecords)},
        {keys::QingKongQiangHuaLianXi, flag(v.clearNotebook)},
        {keys::SuoDingSheZhi, flag(v.lockPractice)},
        {keys::ChkKM2, flag(v.studyTabs[0])},
        {keys::ChkKM3, flag(v.studyTabs[1])},
        {keys::ChkXGZS, flag(v.studyTabs[2])},
        {keys::KM4Title, v.km4Title == QStringLiteral("科目四") ? QString() : v.km4Title},
    };
    for (const auto &[key, value] : writes)
        if (!s.write(key, value))
            return false;
    return true;
}

namespace {

struct PictureCopy
{
    PictureSave outcome = PictureSave::NoPicture;
    QString name;
};

PictureCopy copySchoolPicture(const QString &chosen, const QString &pictureFolder, PictureFormat format)
{
    if (chosen.trimmed().isEmpty())
        return {PictureSave::NoPicture, QString()};
    const QString source = QFileInfo(chosen).isAbsolute() ? chosen : QDir(pictureFolder).filePath(chosen);
    QByteArray bytes;
    switch (media_files::readSmallFile(source, MaxSchoolPictureBytes, &bytes)) {
    case media_files::SmallFile::Read: break;
    case media_files::SmallFile::Missing: return {PictureSave::Missing, {}};
    case media_files::SmallFile::NotRegular: return {PictureSave::NotAFile, {}};
    case media_files::SmallFile::TooLarge: return {PictureSave::TooLarge, {}};
    case media_files::SmallFile::Unreadable: return {PictureSave::Missing, {}};
    }
    const QString suffix = format ? format(bytes) : QString();
    if (suffix.isEmpty())
        return {PictureSave::NotAPicture, {}};
    const QString name = SchoolPictureBaseName + QLatin1Char('.') + suffix;
    // Written beside the old copy and put in its place only when complete.
    QSaveFile file(QDir(pictureFolder).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return {PictureSave::CopyFailed, {}};
    return {PictureSave::Stored, name};
}

} // namespace

BaseInfoSaved saveBaseInfo(SettingsModel &s, const BaseInfoValues &v, const QString &pictureFolder, PictureFormat format)
{
    BaseInfoSaved saved;
    saved.storedPicture = s.text(keys::JiaXiaoPic);
    auto write = [&](SettingKey k, const QString &value) { return s.write(k, value); };
    if (!write(keys::JiaXiaoQuanCheng, v.schoolName) || !write(keys::JiaXiaoJianCheng, v.schoolShortName)
        || !write(keys::JiaXiaoLianXiFangShi, v.contact) || !write(keys::JiaXiaoDiZhi, v.address)
        || !write(keys::JiaXiaoWangZhi, v.schoolWeb) || !write(keys::JiaXiaoJianJie, introductionToSetting(v.introduction))
        || !write(keys::JiaXiaoKaoTaiHao, v.stationNumber))
        return saved;
    // The picture is kept with the learner's files (beside the program in a program folder; the
    // working directory is wherever the program was started from); only its file name is stored.
    const PictureCopy copy = copySchoolPicture(v.picture, pictureFolder, format);
    saved.picture = copy.outcome;
    if (copy.outcome == PictureSave::Stored || copy.outcome == PictureSave::NoPicture) {
        const QString previous = saved.storedPicture;
        if (!write(keys::JiaXiaoPic, copy.name))
            return saved;
        saved.storedPicture = copy.name;
        // An older copy of ours under another suffix is not needed any more.
        if (previous != copy.name && !copy.name.isEmpty() && QFileInfo(previous).completeBaseName() == SchoolPictureBaseName
            && QFileInfo(previous).fileName() == previous)
            QFile::remove(QDir(pictureFolder).filePath(previous));
    }
    saved.written = write(keys::GeRenXingMing, v.learnerName)
        && write(keys::GeRenXingBie, v.male ? QStringLiteral("男") : QStringLiteral("女"))
        && write(keys::GeRenJiaZhaoLeiXing, v.licenceClass) && write(keys::GeRenJiaXiaoQuanCheng, v.learnerSchool)
        && write(keys::GeRenJiaXiaoJianCheng, v.learnerShortName) && write(keys::GeRenWangZhi, v.learnerWeb)
        && write(keys::ExitNeedPS, flag(v.exitNeedsPassword)) && write(keys::ZuiXinTongZhi, flag(v.latestNotice));
    return saved;
}

QString pictureRefusal(PictureSave why, const QString &chosen)
{
    QString reason;
    switch (why) {
    case PictureSave::Missing: reason = QStringLiteral("找不到图片文件“%1”。").arg(chosen); break;
    case PictureSave::NotAFile: reason = QStringLiteral("“%1”不是普通的图片文件。").arg(chosen); break;
    case PictureSave::TooLarge:
        reason = QStringLiteral("图片文件“%1”大于 %2 MB。").arg(chosen).arg(MaxSchoolPictureBytes / (1024 * 1024));
        break;
    case PictureSave::NotAPicture: reason = QStringLiteral("“%1”不是可以读取的图片，或图片尺寸过大。").arg(chosen); break;
    case PictureSave::CopyFailed: reason = QStringLiteral("无法把图片复制到程序文件夹。"); break;
    case PictureSave::Stored:
    case PictureSave::NoPicture: return QString();
    }
    return QStringLiteral("其他设置已保存，驾校图片未保存：\r\n") + reason + QStringLiteral("\r\n原来的驾校图片保持不变。");
}

QString schoolWelcomeText(const QString &fullName, const QString &contact, const QString &address,
                          const QString &introduction)
{
    QString flat = introduction;
    flat.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return QStringLiteral("欢迎您到") + fullName + QStringLiteral("学习。") + contact + address + flat;
}

StartPreview loadedStartPreview(const SettingsModel &s)
{
    StartPreview p;
    p.title = s.text(keys::SoftTitle);
    // Loading the school's details (never empty: each has a declared value) composes the
    // scrolling text, as editing them does.
    p.scrollText = schoolWelcomeText(s.text(keys::JiaXiaoQuanCheng), s.text(keys::JiaXiaoLianXiFangShi),
                                     s.text(keys::JiaXiaoDiZhi), introductionFromSetting(s.text(keys::JiaXiaoJianJie)));
    if (s.isPersonalMode())
        return p;
    if (s.holds(keys::ScrollText))
        p.scrollText = s.text(keys::ScrollText);
    // The slider holds 0 to 50.
    p.scrollSpeed = qBound(0, s.number(keys::ScrollV), 50);
    p.textBar = s.flag(keys::SetBarShowText);
    p.inFront = p.textBar;
    p.hideHelp = !p.textBar && s.flag(keys::HideHelpBtn);
    p.hideSet = !p.textBar && s.flag(keys::HideSetBtn);
    return p;
}

PassLineInput loadedPassLine(const SettingsModel &s)
{
    return readPassLine(s.isPersonalMode() ? QStringLiteral("95") : s.text(keys::JiGeXian));
}

} // namespace settings_forms
