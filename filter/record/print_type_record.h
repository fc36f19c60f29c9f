// The print type settings of one job and the command tables bound to them.
#pragma once
#include <array>
#include <cstdint>

#include "common/text/fixed_text.h"
#include "filter/pjl/row_binding.h"
#include "filter/pjl/template.h"

namespace kq {

// Values of printType.
inline constexpr int32_t OptionSecurePrintNone = 1;
inline constexpr int32_t OptionSecurePrint = 2;
inline constexpr int32_t OptionSamplePrint = 3;
inline constexpr int32_t OptionDelayPrint = 4;
inline constexpr int32_t OptionMBN = 5;
// Values of documentNameType.
inline constexpr int32_t OptionDocumentNameAutoRetrieve = 1;
inline constexpr int32_t OptionDocumentNameEnterName = 2;
// Limit of the user-name length test.
inline constexpr int32_t PRINTTYPEUSERNAMEDMAXLEN = 97;
// Print-type variant that selects the reduced table in UTF-8 mode.
inline constexpr const char* kPPDPrintTypeNibName = "Default04";

// The print type settings of one job. Integers are -1 when their key is
// absent; password fields hold the printer-encrypted form.
struct XpjlOptionPrintType {
  int32_t printType = -1;
  FixedText<97> userName;
  FixedText<2048> password;
  int32_t documentNameType = -1;
  FixedText<193> documentName;
  FixedText<17> delayTime;
  FixedText<5> mailboxNumber;
  FixedText<2048> mailboxPassword;
};

inline constexpr int kPrintTypeFmtRows = 12;
inline constexpr int kPrintTypeFmtPartRows = 7;

// The print type format tables bound to one job's fields.
struct PrintTypeTables {
  std::array<BoundRow, kPrintTypeFmtRows> rows{};
  PrtFmtEntry PrintTypeFmtTable[kPrintTypeFmtRows] = {};
  PrtFmtEntry PrintTypeFmtPartTable[kPrintTypeFmtPartRows] = {};
  bool bound = false;  // every row bound cleanly
};

}  // namespace kq
