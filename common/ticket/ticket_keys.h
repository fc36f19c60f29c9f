// The driver-private print-settings keys: the names under which the panels
// write their values and the filter reads them back as job options. Every
// key is spelled here once; the filter's ticket tables and every plug-in
// take their keys from this table.
#pragma once
#include <string_view>

namespace kq::keys {

// A driver-private key: the prefix followed by `name` (a string literal).
#define KQ_PRINT_SETTINGS_KEY(name) "com.korvane.vq.tqa.printsettings." name

// The prefix every driver-private key begins with.
inline constexpr std::string_view kPrefix = KQ_PRINT_SETTINGS_KEY("");

// The table: one line per key, by the name that follows the prefix.
// Keys ending in "_" are followed by a decimal index (special pages).
// Keys ending in "Reference" are remembered values, not read by the filter.
#define KQ_TICKET_KEYS(X)                                                                        \
  /* Print type (print type panel). */                                                            \
  X(PrintTypeTicketKey) X(PrintTypeUserNameTicketKey) X(PrintTypePasswordTicketKey)               \
  X(DocumentNameTypeTicketKey) X(DocumentNameTicketKey) X(DelayPrintTicketKey)                    \
  X(PrintTypeMBNTicketKey) X(PrintTypeMBNPasswordTicketKey) X(PrintTypeProductTypeTicketKey)      \
  X(PrintTypeReference) X(PrintTypePasswordReference) X(PrintTypeMBNPasswordReference)            \
  /* Authentication and accounting (account panel). */                                            \
  X(JBAIPAddressStringTicket) X(JBAInfoListTicketKey) X(JBAInfoSetListTicketKey)                  \
  X(JBAManageTypeListTicketKey) X(JBAUserSettingRadioBtnTicket) X(JBAUserIDListCtrlTicket)        \
  X(JBAUserIDTextEditTicket) X(JBAUserPasswordTextEditTicket) X(JBADomainNameTextEditTicket)      \
  X(JBAInputDomainNameTextEditTicket) X(JBAAccountIDTextEditTicket) X(JBAStorageIDTextEditTicket) \
  X(JBAStoragePasswordTextEditTicket) X(JBAUserInputRadioBtnTicket) X(JBAInputAuthRadioBtnTicketKey) \
  X(JBAInputStrgRadioBtnTicketKey) X(JBAInputStorageIDTextEditTicket)                             \
  X(JBAInputStoragePasswordTextEditTicket) X(JBAInputUserIDTextEditTicket)                        \
  X(JBAInputUserPasswordTextEditTicket) X(JBAInputAccountIDTextEditTicket)                        \
  X(JBAAdminUserSettingRadioBtnTicket) X(JBAAdminUserIDListCtrlTicket) X(JBAAdminUserIDTextEditTicket) \
  X(JBAAdminDomainNameTextEditTicket) X(JBAAdminUserPasswordTextEditTicket)                       \
  X(JBAAdminAccountIDTextEditTicket) X(JBAAdminStorageIDTextEditTicket)                           \
  X(JBAAdminStoragePasswordTextEditTicket) X(JBAAdminUserInputRadioBtnTicket)                     \
  X(JBAUserPasswordTextEditReference) X(JBAStoragePasswordTextEditReference)                      \
  X(JBAAdminUserPasswordTextEditReference) X(JBAAdminStoragePasswordTextEditReference)            \
  X(JBAInputUserPasswordTextEditReference) X(JBAInputStoragePasswordTextEditReference)            \
  /* Finishing features (printing features panel, special pages panel). */                         \
  X(TabMarginSwitchTicket) X(TrimmerSwitchTicket) X(TrimmerSelectTicket)                          \
  X(BookletMarginSwitchTicket) X(TabMarginMMShiftTicket) X(TrimmerMMCuttingSizeTicket)            \
  X(TrimmerWidthMMSizeTicket) X(TrimmerHeightMMSizeTicket) X(TrimmerAdjustMMSizeTicket)           \
  X(SeparatorPageListTicket) X(SeparatorPageTicket) X(AutoFitSwitchTicket)                        \
  X(BookletMarginMMShiftTicket) X(NumInSequenceSwitchTicket) X(NumInSequenceLArrowTicket)         \
  X(OffsetStackingListTicket) X(OffsetStackingPagesLArrowTicket) X(OffsetStackingUnitsLArrowTicket) \
  X(EjectOptionsListTicket) X(whetherMediaSizeA5Ticket) X(featuresMediaTypeTabTicket)             \
  X(CoilPunchFaceTicket) X(whetherMediaTypeTabTicket)                                             \
  /* Watermark (watermark panel). */                                                              \
  X(WMARKNameTicket) X(WMARKOptionsTicket) X(WMARKOnlyFirstTicket) X(WMARKTextTicket)             \
  X(WMARKOrientationTicket) X(WMARKPaperHeightTicket) X(WMARKPaperWidthTicket) X(WMARKTypeTicket) \
  X(WMARKFontTicket) X(WMARKFontSizeTicket) X(WMARKColorRTicket) X(WMARKColorGTicket)             \
  X(WMARKColorBTicket) X(WMARKAngleTicket) X(WMARKDensityTicket) X(WMARKhOffsetTicket)            \
  X(WMARKvOffsetTicket) X(WMARKWidthTicket) X(WMARKHeightTicket)                                  \
  X(WMARKFilePathTicket) X(WMARKColorATicket) X(WMARKScaleTicket) X(WMARKFontTypeTicket)          \
  X(WMARKOnlyFirstCboxReference)                                                                  \
  /* The watermark store: one list per field, under the printer's identifier. */                  \
  X(WMARKNAMEARRAYReference) X(WMARKTEXTARRAYReference) X(WMARKPATHARRAYReference)                \
  X(WMARKTYPEARRAYReference) X(WMARKREDARRAYReference) X(WMARKGREENARRAYReference)                \
  X(WMARKBLUEARRAYReference) X(WMARKALPHAARRAYReference) X(WMARKFONTNAMEARRAYReference)           \
  X(WMARKSIZEARRAYReference) X(WMARKANGELARRAYReference) X(WMARKDENSITYARRAYReference)            \
  X(WMARKSCALEARRAYReference) X(WMARKSIZERADIOARRAYReference) X(WMARKHOFFSETARRAYReference)       \
  X(WMARKVOFFSETARRAYReference) X(WMARKHMMOFFSETARRAYReference) X(WMARKVMMOFFSETARRAYReference)   \
  /* Special pages (special pages panel). */                                                      \
  X(XPIFCoverCountTicket) X(XPIFInsertionCountTicket) X(XPIFExceptionCountTicket)                 \
  X(XPIFCommandTicket_) X(XPIFCoverValueTicket_) X(XPIFInsertionValueTicket_)                     \
  X(XPIFExceptionValueTicket_) X(XPIFCommandTicketCount) X(SpecialPageRecordCountTicket)          \
  X(pageSizeArrayTicket) X(mediaTypeArrayTicket) X(mediaColorArrayTicket)                         \
  X(whetherInterposerTicket)                                                                      \
  /* Image options (image options panel; not read by the filter). */                              \
  X(BasicSettingRadioBtnTicketKey) X(AdvancedSettingRadioBtnTicketKey) X(TargetColorLboxTicketKey)

// One constant per key: kPrintTypeTicketKey is
// "com.korvane.vq.tqa.printsettings.PrintTypeTicketKey".
#define KQ_DEFINE_TICKET_KEY(name) inline constexpr const char k##name[] = KQ_PRINT_SETTINGS_KEY(#name);
KQ_TICKET_KEYS(KQ_DEFINE_TICKET_KEY)
#undef KQ_DEFINE_TICKET_KEY

// Every key of the table, in table order.
#define KQ_LIST_TICKET_KEY(name) std::string_view(k##name),
inline constexpr std::string_view kAllKeys[] = {KQ_TICKET_KEYS(KQ_LIST_TICKET_KEY)};
#undef KQ_LIST_TICKET_KEY

// The print type value of mailbox printing: the features, special pages and
// image options panels read the print type panel's key for it.
inline constexpr int kPrintTypeMailbox = 5;

// True when no key of `keys` is spelled twice.
constexpr bool AllDistinct(const std::string_view* keys, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    for (size_t j = i + 1; j < count; ++j) {
      if (keys[i] == keys[j]) return false;
    }
  }
  return true;
}
static_assert(AllDistinct(kAllKeys, std::size(kAllKeys)), "a ticket key is listed twice");

// `key` without the prefix, or `key` unchanged when it has none.
constexpr std::string_view KeyName(std::string_view key) {
  return key.starts_with(kPrefix) ? key.substr(kPrefix.size()) : key;
}

}  // namespace kq::keys
