#pragma once

#include <QString>

// One setting of Config.ini, declared once: its section, its key, the value used when the
// file holds none or cannot be read, and how the value is read.
//  - Text: the stored text, or `fallback` when it is empty.
//  - Flag: "1"/"0". With fallback "1" the flag is on unless the value is "0"; with fallback
//    "0" (or "") it is on only when the value is "1".
//  - Number: a whole number, or `fallback` when the value is not one.
struct SettingKey
{
    enum class Type { Text, Flag, Number };

    const char *section;
    const char *key;
    const char *fallback = "";
    Type type = Type::Text;
};

inline constexpr SettingKey flagKey(const char *section, const char *key, bool onWhenAbsent)
{
    return {section, key, onWhenAbsent ? "1" : "0", SettingKey::Type::Flag};
}

inline constexpr SettingKey numberKey(const char *section, const char *key, const char *whenAbsent)
{
    return {section, key, whenAbsent, SettingKey::Type::Number};
}

// A key whose section or name is known only at run time; made by keys::named.
struct NamedKey
{
    QString section;
    QString key;
    bool isValid() const { return !section.isEmpty(); }
};

namespace keys {

// [BaseSet]
inline constexpr SettingKey Mode{"BaseSet", "Mode"};
inline constexpr SettingKey PassWord{"BaseSet", "PassWord"};
inline constexpr SettingKey ExitNeedPS = flagKey("BaseSet", "ExitNeedPS", false);
inline constexpr SettingKey AutoStart = flagKey("BaseSet", "AutoStart", false);
inline constexpr SettingKey MainMaxWindow = flagKey("BaseSet", "MaxWindow", false);
inline constexpr SettingKey MoKuai{"BaseSet", "MoKuai"};
inline constexpr SettingKey SWB{"BaseSet", "SWB"};
inline constexpr SettingKey XianShiChongKao = flagKey("BaseSet", "XianShiChongKao", true);
// Absent: the notice strip is shown, as the settings box shows it ticked.
inline constexpr SettingKey ZuiXinTongZhi = flagKey("BaseSet", "chkZuiXinTongZhi", true);
// "错题移出规则": when a right answer in the notebook mode removes the question.
inline constexpr SettingKey CuoTiYiChu{"BaseSet", "CuoTiYiChu", "rbDaDuiYiCi"};
inline constexpr const char *CuoTiYiChuDaDui = "rbDaDuiYiCi";   // "答对一次即移出"
inline constexpr const char *CuoTiYiChuJiLao = "rbJiLaoHou";    // "记牢后移出"

// [BaseSetGeRen] the learner, personal mode
inline constexpr SettingKey GeRenXingMing{"BaseSetGeRen", "XingMing", "学员"};
inline constexpr SettingKey GeRenXingBie{"BaseSetGeRen", "XingBie", "女"};
inline constexpr SettingKey GeRenJiaZhaoLeiXing{"BaseSetGeRen", "JiaZhaoLeiXing", "C1"};
inline constexpr SettingKey GeRenJiaXiaoQuanCheng{"BaseSetGeRen", "JiaXiaoQuanCheng", "机动车驾驶员培训驾校"};
inline constexpr SettingKey GeRenJiaXiaoJianCheng{"BaseSetGeRen", "JiaXiaoJianCheng", "驾校"};
inline constexpr SettingKey GeRenWangZhi{"BaseSetGeRen", "WangZhi", "www.dravenko.cn"};

// [BaseSetJiaXiao] the driving school, school mode
inline constexpr SettingKey JiaXiaoQuanCheng{"BaseSetJiaXiao", "JiaXiaoQuanCheng", "机动车驾驶员培训学校"};
inline constexpr SettingKey JiaXiaoJianCheng{"BaseSetJiaXiao", "JiaXiaoJianCheng", "驾校"};
inline constexpr SettingKey JiaXiaoLianXiFangShi{"BaseSetJiaXiao", "LianXiFangShi", "联系人：教练  联系电话："};
inline constexpr SettingKey JiaXiaoDiZhi{"BaseSetJiaXiao", "DiZhi", "驾校地址"};
inline constexpr SettingKey JiaXiaoWangZhi{"BaseSetJiaXiao", "WangZhi", "www.dravenko.cn"};
inline constexpr SettingKey JiaXiaoJianJie{"BaseSetJiaXiao", "JianJie", "本校是经交通运输管理部门批准的机动车驾驶员培训学校，<br>教练经验丰富，<nbsp>欢迎报名学车。"};
inline constexpr SettingKey JiaXiaoKaoTaiHao{"BaseSetJiaXiao", "KaoTaiHao", "001"};
inline constexpr SettingKey JiaXiaoPic{"BaseSetJiaXiao", "JiaXiaoPic"};

// [System]
inline constexpr SettingKey Area{"System", "Area"};
inline constexpr SettingKey OldArea{"System", "OldArea"};
inline constexpr SettingKey Help = flagKey("System", "Help", true);
inline constexpr SettingKey TipSetBtn = flagKey("System", "TipSetBtn", true);
inline constexpr SettingKey TipYinCangBtn = flagKey("System", "TipYinCangBtn", true);
// The key that scrambles stored question texts.
inline constexpr SettingKey TextKey{"System", "TextKey", "Drv2014"};
// The page that announces the newest version.
inline constexpr SettingKey SoftInfoUrl{"System", "SoftInfoUrl", "http://www.dravenko.cn/softinfo.txt"};

// The notice page shown in the main window's strip, and the title it must carry.
inline constexpr SettingKey NoticeUrl{"System", "NoticeUrl", "http://www.dravenko.cn/notice.html"};
inline constexpr SettingKey NoticeTitle{"System", "NoticeTitle", "Dravenko最新通知"};
// "界面缩放": the size of every window in per cent (100–200); absent, the desktop's own factor.
// Read before the application starts, so a change shows at the next start.
inline constexpr SettingKey JieMianSuoFang{"System", "JieMianSuoFang"};
// "高对比度": "0" off, "1" black text on white, "2" white text on black; applied at start.
inline constexpr SettingKey GaoDuiBi = numberKey("System", "GaoDuiBi", "0");

// [TitleFunc]
inline constexpr SettingKey SoftTitle{"TitleFunc", "SoftTitle", "Dravenko"};
inline constexpr SettingKey HideHelpBtn = flagKey("TitleFunc", "HideHelpBtn", false);
inline constexpr SettingKey HideSetBtn = flagKey("TitleFunc", "HideSetBtn", false);
inline constexpr SettingKey SetBarShowText = flagKey("TitleFunc", "SetBarShowText", false);
inline constexpr SettingKey ScrollText{"TitleFunc", "ScrollText"};
inline constexpr SettingKey ScrollV = numberKey("TitleFunc", "ScrollV", "25");
inline constexpr SettingKey ZhangJieBtn = flagKey("TitleFunc", "ZhangJieBtn", true);
inline constexpr SettingKey ShunXuBtn = flagKey("TitleFunc", "ShunXuBtn", true);
inline constexpr SettingKey SuiJiBtn = flagKey("TitleFunc", "SuiJiBtn", true);
inline constexpr SettingKey ZhuanXiangBtn = flagKey("TitleFunc", "ZhuanXiangBtn", true);
inline constexpr SettingKey MoNiBtn = flagKey("TitleFunc", "MoNiBtn", true);
inline constexpr SettingKey CuoTiBtn = flagKey("TitleFunc", "CuoTiBtn", true);
inline constexpr SettingKey ZhiNengFuXiBtn = flagKey("TitleFunc", "ZhiNengFuXiBtn", true);
inline constexpr SettingKey XuanXiangLuanXu = flagKey("TitleFunc", "XuanXiangLuanXu", false);
inline constexpr SettingKey TestMode = flagKey("TitleFunc", "TestMode", false); // "1" the 2013 mode, anything else 2012
inline constexpr SettingKey ShowJiaXiaoInfo = flagKey("TitleFunc", "ShowJiaXiaoInfo", false);
inline constexpr SettingKey JiGeXian{"TitleFunc", "JiGeXian"};
inline constexpr SettingKey JiGeXianMode{"TitleFunc", "JiGeXianMode"};
inline constexpr SettingKey QingKongXueXiJiLu = flagKey("TitleFunc", "QingKongXueXiJiLu", false);
inline constexpr SettingKey QingKongQiangHuaLianXi = flagKey("TitleFunc", "QingKongQiangHuaLianXi", false);
inline constexpr SettingKey SuoDingSheZhi = flagKey("TitleFunc", "SuoDingSheZhi", false);
inline constexpr SettingKey ChkKM2 = flagKey("TitleFunc", "chkKM2", true);
inline constexpr SettingKey ChkKM3 = flagKey("TitleFunc", "chkKM3", true);
inline constexpr SettingKey ChkXGZS = flagKey("TitleFunc", "chkXGZS", true);
inline constexpr SettingKey KM4Title{"TitleFunc", "KM4Title", "科目四"};

// [ShortKey]
inline constexpr const char *ShortKeySection = "ShortKey";
inline constexpr SettingKey FangAn = numberKey("ShortKey", "FangAn", "0");
inline constexpr SettingKey KeyA{"ShortKey", "A"};
inline constexpr SettingKey KeyB{"ShortKey", "B"};
inline constexpr SettingKey KeyC{"ShortKey", "C"};
inline constexpr SettingKey KeyD{"ShortKey", "D"};
inline constexpr SettingKey KeyDui{"ShortKey", "Dui"};
inline constexpr SettingKey KeyCuo{"ShortKey", "Cuo"};
inline constexpr SettingKey KeyShangTi{"ShortKey", "ShangTi"};
inline constexpr SettingKey KeyXiaTi{"ShortKey", "XiaTi"};
inline constexpr SettingKey KeyJiaoJuan{"ShortKey", "JiaoJuan"};
inline constexpr SettingKey KeyDiYiTi{"ShortKey", "DiYiTi"};
inline constexpr SettingKey KeyDi41Ti{"ShortKey", "Di41Ti"};
inline constexpr SettingKey KeyZuiHouTi{"ShortKey", "ZuiHouTi"};
inline constexpr SettingKey KeyWeiDa{"ShortKey", "WeiDa"};
inline constexpr SettingKey KeyQueRenJiaoJuan{"ShortKey", "QueRenJiaoJuan"};
inline constexpr SettingKey KeyQueRenKaiShi{"ShortKey", "QueRenKaiShi"};
inline constexpr SettingKey KeyLangDu{"ShortKey", "LangDu"};
inline constexpr SettingKey KeyChongDu{"ShortKey", "ChongDu"};
inline constexpr SettingKey KeyDuTiJie{"ShortKey", "DuTiJie"};

// [LangDu] reading aloud in the practice and exam windows: the "朗读" switch (off unless the
// learner turned it on), the speed −10 … 10 (0 the voice's own) and the volume 0 … 100.
inline constexpr SettingKey LangDuKaiQi = flagKey("LangDu", "KaiQi", false);
inline constexpr SettingKey LangDuSuDu = numberKey("LangDu", "SuDu", "0");
inline constexpr SettingKey LangDuYinLiang = numberKey("LangDu", "YinLiang", "100");

// The five practice modes keep their options in a section named by the mode's tag.
namespace practice {
inline constexpr const char *StudyPage = "StudyPage";
inline constexpr const char *SuiJiPage = "SuiJiPage";
inline constexpr const char *QiangHuaPage = "QiangHuaPage";
inline constexpr const char *ZhangJiePage = "ZhangJiePage";
inline constexpr const char *ZhuanXiangPage = "ZhuanXiangPage";
inline constexpr const char *ZhiNengFuXiPage = "ZhiNengFuXiPage";   // "智能复习"
inline constexpr const char *AllTags[] = {StudyPage, SuiJiPage, QiangHuaPage, ZhangJiePage, ZhuanXiangPage, ZhiNengFuXiPage};

inline constexpr const char *NoteBook = "NoteBook";
inline constexpr const char *AutoAdd = "AutoAdd";
inline constexpr const char *AutoRemove = "AutoRemove";
inline constexpr const char *Tip = "Tip";
inline constexpr const char *TipMode = "TipMode";
inline constexpr const char *TiShi = "TiShi";
inline constexpr const char *ShowKey = "ShowKey";
inline constexpr const char *ShowRW = "ShowRW";
inline constexpr const char *AllMiaoHong = "AllMiaoHong";
inline constexpr const char *OnlyErrMiaoHong = "OnlyErrMiaoHong";
inline constexpr const char *BuMiaoHong = "BuMiaoHong";
inline constexpr const char *Voice = "Voice";
inline constexpr const char *VoiceRW = "VoiceRW";
inline constexpr const char *VoiceKey = "VoiceKey";
inline constexpr const char *VoiceOnlyCuo = "VoiceOnlyCuo";
inline constexpr const char *VoiceEveryKey = "VoiceEveryKey";
inline constexpr const char *AutoNext = "AutoNext";
inline constexpr const char *AutoNextMode = "AutoNextMode";
inline constexpr const char *HuanYuanJieGuo = "HuanYuanJieGuo";
inline constexpr const char *TiMuFont = "TiMuFont";
inline constexpr const char *ZhuJieFont = "ZhuJieFont";
inline constexpr const char *MaxWindow = "MaxWindow";
inline constexpr const char *ZhangJie = "ZhangJie"; // ZhangJiePage only
inline constexpr const char *AllOptions[] = {NoteBook, AutoAdd, AutoRemove, Tip, TipMode, TiShi, ShowKey, ShowRW, AllMiaoHong,
                                             OnlyErrMiaoHong, BuMiaoHong, Voice, VoiceRW, VoiceKey, VoiceOnlyCuo, VoiceEveryKey,
                                             AutoNext, AutoNextMode, HuanYuanJieGuo, TiMuFont, ZhuJieFont, MaxWindow};

// The resume position of a bank in a mode: bank code followed by "Process".
inline QString processKey(const QString &bankCode) { return bankCode + QStringLiteral("Process"); }
} // namespace practice

// [Database] Server: empty for the database file; otherwise the libpq service of the school's
// PostgreSQL server (pg_service.conf and .pgpass hold where it is and how to log in).
inline constexpr SettingKey DatabaseServer{"Database", "Server"};

// The one place a key name is made at run time: a practice mode's option, chapter choice or
// resume position in the section named by the mode's tag, or a keyboard command in
// [ShortKey]. A name the table does not know gives an invalid key, which reads as empty
// and is never written.
NamedKey named(const QString &section, const QString &key);

} // namespace keys
