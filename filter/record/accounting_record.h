// The authentication and accounting settings of one job and the command
// tables bound to them.
#pragma once
#include <array>
#include <cstdint>

#include "common/text/fixed_text.h"
#include "filter/pjl/row_binding.h"
#include "filter/pjl/template.h"

namespace kq {

// Values of infoList.
inline constexpr int32_t JBAInfoListNotExist = 0;
inline constexpr int32_t JBAInfoListUserAccntSelect = 1;
inline constexpr int32_t JBAInfoListBillingSelect = 2;
inline constexpr int32_t JBAInfoListAllSelect = 3;
// infoSetList value that selects the UnknownUser forms.
inline constexpr int32_t Case_8 = 8;
// Values of manageType.
inline constexpr int32_t JBAModeListAdmin = 1;
inline constexpr int32_t JBAModeListUser = 2;
// Values of userSetting / adminUserSetting and of the user-ID lists.
inline constexpr int32_t OptionUserInputTypeSelected = 1;
inline constexpr int32_t OptionUserInputTypeSelectedAdmin = 1;
inline constexpr int32_t OptionComInUserTypeUseLogin = 1;
inline constexpr int32_t OptionComInUserTypeEnterName = 2;
inline constexpr int32_t OptionComInUserTypeUseLoginAdmin = 1;
inline constexpr int32_t OptionComInUserTypeEnterNameAdmin = 2;
// userIDAbsent when the user-ID key is missing.
inline constexpr int32_t JBAUserNameNotExist = 1;
// Fallback user name.
inline constexpr const char* defaultUserName = "UnknownUser";

// The authentication and accounting settings of one job. Integers are -1
// when their key is absent; password fields hold the printer-encrypted form.
struct XpjlOptionJBA {
  FixedText<46> ipAddress;
  int32_t infoList = -1;
  int32_t infoSetList = -1;
  int32_t manageType = -1;
  int32_t userSetting = -1;
  int32_t userIDList = -1;
  FixedText<97> userID;
  FixedText<65> domain;
  FixedText<2048> userPassword;
  FixedText<33> accountID;
  FixedText<73> storageID;
  FixedText<2048> storagePassword;
  int32_t userInput = -1;
  int32_t adminUserSetting = -1;
  int32_t adminUserIDList = -1;
  FixedText<97> adminUserID;
  FixedText<65> adminDomain;
  FixedText<2048> adminUserPassword;
  FixedText<33> adminAccountID;
  FixedText<73> adminStorageID;
  FixedText<2048> adminStoragePassword;
  int32_t adminUserInput = -1;
  int32_t inputAuth = -1;
  int32_t inputStorage = -1;
  FixedText<73> inputStorageID;
  FixedText<2048> inputStoragePassword;
  FixedText<97> inputUserID;
  FixedText<65> inputDomain;
  FixedText<2048> inputUserPassword;
  FixedText<33> inputAccountID;
  int32_t userIDAbsent = 1;
};

inline constexpr int kJBAFmtTableAdminRows = 35;
inline constexpr int kJBAFmtTableCommonRows = 41;

// The two format tables bound to one job's fields.
struct JBATables {
  std::array<BoundRow, kJBAFmtTableAdminRows> adminRows{};
  std::array<BoundRow, kJBAFmtTableCommonRows> commonRows{};
  PrtFmtEntry JBAFmtTableAdmin[kJBAFmtTableAdminRows] = {};
  PrtFmtEntry JBAFmtTableCommon[kJBAFmtTableCommonRows] = {};
  bool bound = false;  // every row bound cleanly
};

}  // namespace kq
