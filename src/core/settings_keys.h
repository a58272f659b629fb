#pragma once

#include <QString>

// One setting of Config.ini: its section, its key, and the value used where a reader
// needs one and the file holds none (most readers treat an absent value by their own rule).
struct SettingKey
{
    const char *section;
    const char *key;
    const char *fallback = "";
};

namespace keys {

// [BaseSet]
inline constexpr SettingKey Mode{"BaseSet", "Mode"};
inline constexpr SettingKey PassWord{"BaseSet", "PassWord"};
inline constexpr SettingKey ExitNeedPS{"BaseSet", "ExitNeedPS"};
inline constexpr SettingKey AutoStart{"BaseSet", "AutoStart"};
inline constexpr SettingKey MainMaxWindow{"BaseSet", "MaxWindow"};
inline constexpr SettingKey MoKuai{"BaseSet", "MoKuai"};
inline constexpr SettingKey SWB{"BaseSet", "SWB"};
inline constexpr SettingKey XianShiChongKao{"BaseSet", "XianShiChongKao"};
inline constexpr SettingKey ZuiXinTongZhi{"BaseSet", "chkZuiXinTongZhi"};

// [BaseSetGeRen] the learner, personal mode
inline constexpr SettingKey GeRenXingMing{"BaseSetGeRen", "XingMing", "学员"};
inline constexpr SettingKey GeRenXingBie{"BaseSetGeRen", "XingBie"};
inline constexpr SettingKey GeRenJiaZhaoLeiXing{"BaseSetGeRen", "JiaZhaoLeiXing"};
inline constexpr SettingKey GeRenJiaXiaoQuanCheng{"BaseSetGeRen", "JiaXiaoQuanCheng"};
inline constexpr SettingKey GeRenJiaXiaoJianCheng{"BaseSetGeRen", "JiaXiaoJianCheng"};
inline constexpr SettingKey GeRenWangZhi{"BaseSetGeRen", "WangZhi"};

// [BaseSetJiaXiao] the driving school, school mode
inline constexpr SettingKey JiaXiaoQuanCheng{"BaseSetJiaXiao", "JiaXiaoQuanCheng"};
inline constexpr SettingKey JiaXiaoJianCheng{"BaseSetJiaXiao", "JiaXiaoJianCheng"};
inline constexpr SettingKey JiaXiaoLianXiFangShi{"BaseSetJiaXiao", "LianXiFangShi"};
inline constexpr SettingKey JiaXiaoDiZhi{"BaseSetJiaXiao", "DiZhi"};
inline constexpr SettingKey JiaXiaoWangZhi{"BaseSetJiaXiao", "WangZhi"};
inline constexpr SettingKey JiaXiaoJianJie{"BaseSetJiaXiao", "JianJie"};
inline constexpr SettingKey JiaXiaoKaoTaiHao{"BaseSetJiaXiao", "KaoTaiHao", "001"};
inline constexpr SettingKey JiaXiaoPic{"BaseSetJiaXiao", "JiaXiaoPic"};

// [System]
inline constexpr SettingKey Area{"System", "Area"};
inline constexpr SettingKey OldArea{"System", "OldArea"};
inline constexpr SettingKey Help{"System", "Help"};
inline constexpr SettingKey TipSetBtn{"System", "TipSetBtn"};
inline constexpr SettingKey TipYinCangBtn{"System", "TipYinCangBtn"};
// The key that scrambles stored question texts.
inline constexpr SettingKey TextKey{"System", "TextKey", "Drv2014"};
// The page that announces the newest version.
inline constexpr SettingKey SoftInfoUrl{"System", "SoftInfoUrl", "http://www.dravenko.cn/softinfo.txt"};

// [TitleFunc]
inline constexpr SettingKey SoftTitle{"TitleFunc", "SoftTitle", "Dravenko"};
inline constexpr SettingKey HideHelpBtn{"TitleFunc", "HideHelpBtn"};
inline constexpr SettingKey HideSetBtn{"TitleFunc", "HideSetBtn"};
inline constexpr SettingKey SetBarShowText{"TitleFunc", "SetBarShowText"};
inline constexpr SettingKey ScrollText{"TitleFunc", "ScrollText"};
inline constexpr SettingKey ScrollV{"TitleFunc", "ScrollV", "25"};
inline constexpr SettingKey ZhangJieBtn{"TitleFunc", "ZhangJieBtn"};
inline constexpr SettingKey ShunXuBtn{"TitleFunc", "ShunXuBtn"};
inline constexpr SettingKey SuiJiBtn{"TitleFunc", "SuiJiBtn"};
inline constexpr SettingKey ZhuanXiangBtn{"TitleFunc", "ZhuanXiangBtn"};
inline constexpr SettingKey MoNiBtn{"TitleFunc", "MoNiBtn"};
inline constexpr SettingKey CuoTiBtn{"TitleFunc", "CuoTiBtn"};
inline constexpr SettingKey XuanXiangLuanXu{"TitleFunc", "XuanXiangLuanXu"};
inline constexpr SettingKey TestMode{"TitleFunc", "TestMode"};
inline constexpr SettingKey ShowJiaXiaoInfo{"TitleFunc", "ShowJiaXiaoInfo"};
inline constexpr SettingKey JiGeXian{"TitleFunc", "JiGeXian"};
inline constexpr SettingKey JiGeXianMode{"TitleFunc", "JiGeXianMode"};
inline constexpr SettingKey QingKongXueXiJiLu{"TitleFunc", "QingKongXueXiJiLu"};
inline constexpr SettingKey QingKongQiangHuaLianXi{"TitleFunc", "QingKongQiangHuaLianXi"};
inline constexpr SettingKey SuoDingSheZhi{"TitleFunc", "SuoDingSheZhi"};
inline constexpr SettingKey ChkKM2{"TitleFunc", "chkKM2"};
inline constexpr SettingKey ChkKM3{"TitleFunc", "chkKM3"};
inline constexpr SettingKey ChkXGZS{"TitleFunc", "chkXGZS"};
inline constexpr SettingKey KM4Title{"TitleFunc", "KM4Title", "科目四"};

// [ShortKey]
inline constexpr SettingKey FangAn{"ShortKey", "FangAn"};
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

// The five practice modes keep their options in a section named by the mode's tag.
namespace practice {
inline constexpr const char *StudyPage = "StudyPage";
inline constexpr const char *SuiJiPage = "SuiJiPage";
inline constexpr const char *QiangHuaPage = "QiangHuaPage";
inline constexpr const char *ZhangJiePage = "ZhangJiePage";
inline constexpr const char *ZhuanXiangPage = "ZhuanXiangPage";
inline constexpr const char *AllTags[] = {StudyPage, SuiJiPage, QiangHuaPage, ZhangJiePage, ZhuanXiangPage};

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

// The resume position of a bank in a mode: bank code followed by "Process".
inline QString processKey(const QString &bankCode) { return bankCode + QStringLiteral("Process"); }
} // namespace practice

} // namespace keys
