// Widget tags of the account and print type panels and their windows.
#pragma once

namespace kq::pde::accountpde {

// ---- Print type panel -------------------------------------------------------
inline constexpr int kPrintTypeList = 101;
inline constexpr int kPrintTypeListTitle = 102;
inline constexpr int kSetupButton = 103;
inline constexpr int kRestoreButton = 104;
inline constexpr int kPrintTypeHelp = 109;
inline constexpr int kPrintTypeVersion = 110;

// Secure print window.
inline constexpr int kSecureUserTitle = 1021;
// The secure, sample and delayed windows share one layout of offsets from 1020, 1010 and 1030: +1
// first title, +2 its value, +3 list title, +4 list, +5 document name, +7 its title. The secure
// window adds its password field at +6, with that field's title at 2026.
inline constexpr int kSecureUser = 1022;
inline constexpr int kSecureDocListTitle = 1023;
inline constexpr int kSecureDocList = 1024;
inline constexpr int kSecureDocName = 1025;
inline constexpr int kSecurePassword = 1026;
inline constexpr int kSecureDocNameTitle = 1027;
inline constexpr int kSecurePasswordTitle = 2026;
// Sample print window.
inline constexpr int kSampleUserTitle = 1011;
inline constexpr int kSampleUser = 1012;
inline constexpr int kSampleDocListTitle = 1013;
inline constexpr int kSampleDocList = 1014;
inline constexpr int kSampleDocName = 1015;
inline constexpr int kSampleDocNameTitle = 1017;
// Delayed print window.
inline constexpr int kDelayedTimeTitle = 1031;
inline constexpr int kDelayedTime = 1032;
inline constexpr int kDelayedDocListTitle = 1033;
inline constexpr int kDelayedDocList = 1034;
inline constexpr int kDelayedDocName = 1035;
inline constexpr int kDelayedDocNameTitle = 1037;
// Mailbox window.
inline constexpr int kMailboxNumberTitle = 1040;
// The mailbox window keeps its own order from 1040 to 1047: number, then password, then list and
// document name, with the password, list and document-name titles in between and at the end.
inline constexpr int kMailboxNumber = 1041;
inline constexpr int kMailboxPassword = 1042;
inline constexpr int kMailboxPasswordTitle = 1043;
inline constexpr int kMailboxDocList = 1044;
inline constexpr int kMailboxDocName = 1045;
inline constexpr int kMailboxDocListTitle = 1046;
inline constexpr int kMailboxDocNameTitle = 1047;
// Buttons of the four windows: OK, Cancel, Restore defaults, Help from the
// window's base tag.
inline constexpr int kSecureButtons = 1051;
// Each window's four buttons take consecutive tags from its base in the order given above. For
// example, the sample window's are OK 1061, Cancel 1062, Restore defaults 1063 and Help 1064.
inline constexpr int kSampleButtons = 1061;
inline constexpr int kDelayedButtons = 1071;
inline constexpr int kMailboxButtons = 1081;

// ---- Accounting panel ---------------------------------------------------------
inline constexpr int kAccountModeTitle = 1006;
inline constexpr int kAccountModeList = 1007;
inline constexpr int kInfoList = 1008;
inline constexpr int kDetailButton = 1009;
inline constexpr int kInfoListTitle = 1010;
// The numbers 1011–1013 used here also appear among the sample print window's tags above.
inline constexpr int kAccountHelp = 1011;
inline constexpr int kAccountVersion = 1012;
inline constexpr int kCaseList = 1013;

// Settings windows: the administration-mode window's tags (user keys, the
// current user's store) are these; the user-mode window's (administrator
// keys, all users' store) are these minus 1000.
inline constexpr int kInfoOk = 3001;
inline constexpr int kInfoCancel = 3002;
inline constexpr int kInfoRestore = 3003;
inline constexpr int kInfoHelp = 3004;
// kInfoSettingRadio and kInfoInputRadio are the two buttons of one radio group. The setting
// radio's rule lists the detail fields and their titles for disabling, and the input radio's rule
// lists the three check boxes 3020–3022.
inline constexpr int kInfoSettingRadio = 3005;
inline constexpr int kInfoUserIDList = 3006;
// JBAInfoWndEMF::Tag adds kAdminTagOffset to these in the window built with admin true. So
// kInfoUserID 3007 is looked up there as 2007, and kInfoOk 3001 as 2001.
inline constexpr int kInfoUserID = 3007;
inline constexpr int kInfoLogin = 3008;
inline constexpr int kInfoUserPassword = 3009;
inline constexpr int kInfoSpecifyNameTitle = 3010;
inline constexpr int kInfoUserIDTitle = 3011;
inline constexpr int kInfoUserPasswordTitle = 3012;
inline constexpr int kInfoStorageID = 3013;
inline constexpr int kInfoStoragePassword = 3014;
inline constexpr int kInfoStorageIDTitle = 3015;
inline constexpr int kInfoStoragePasswordTitle = 3016;
inline constexpr int kInfoInputRadio = 3017;
inline constexpr int kInfoAccountID = 3018;
inline constexpr int kInfoAccountIDTitle = 3019;
inline constexpr int kInfoLastInput = 3020;
inline constexpr int kInfoHideUserID = 3021;
inline constexpr int kInfoHideAccountID = 3022;
inline constexpr int kInfoDomainTitle = 3023;
inline constexpr int kInfoDomain = 3024;
// Negative, so adding it subtracts: kInfoDomain 3024 becomes 2024 in the other settings window.
inline constexpr int kAdminTagOffset = -1000;

// Input window shown at print.
inline constexpr int kInputOk = 4001;
inline constexpr int kInputCancel = 4002;
inline constexpr int kInputHelp = 4003;
// 4004 and 4009 form one radio group. The authenticate side covers 4005–4008, 4015–4018 and
// 4020–4022, and the billing side covers 4010–4014.
inline constexpr int kInputAuthRadio = 4004;
inline constexpr int kInputUserIDTitle = 4005;
inline constexpr int kInputUserID = 4006;
inline constexpr int kInputUserPasswordTitle = 4007;
inline constexpr int kInputUserPassword = 4008;
inline constexpr int kInputStorageRadio = 4009;
inline constexpr int kInputStorageIDTitle = 4010;
inline constexpr int kInputStorageID = 4011;
inline constexpr int kInputStoragePasswordTitle = 4012;
inline constexpr int kInputStoragePassword = 4013;
// The Masked tags are second views of the billing ID (4014), user ID (4015), account ID (4018) and
// domain (4022) fields. The input window hides one view of each pair and, on accept, copies the
// shown text into the other view.
inline constexpr int kInputStorageIDMasked = 4014;
inline constexpr int kInputUserIDMasked = 4015;
inline constexpr int kInputAccountIDTitle = 4016;
inline constexpr int kInputAccountID = 4017;
inline constexpr int kInputAccountIDMasked = 4018;
inline constexpr int kInputCaseList = 4019;
inline constexpr int kInputDomainTitle = 4020;
inline constexpr int kInputDomain = 4021;
inline constexpr int kInputDomainMasked = 4022;

}  // namespace kq::pde::accountpde
