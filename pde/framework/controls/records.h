// The static records that define a control: initial data per control kind,
// where its value is stored, which controls its value disables, hides or
// refreshes, and the filters of text fields. Plug-ins define their controls
// as constant tables of these.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace kq::pde {

// A list of control IDs (widget tags).
using ControlIdList = std::span<const int32_t>;
// One list per value of the control; an entry or the whole table may be empty.
using ConstrainTable = std::span<const ControlIdList>;

struct ControlConstrainInfo {
  ConstrainTable disable;  // controls to disable while the control has a value
  ConstrainTable hide;     // controls to hide while the control has a value
  ConstrainTable update;   // controls whose Update runs when the control changes to a value
};

struct ControlAccessInfo {
  uint32_t type1 = 0;  // four-character codes, not interpreted
  uint32_t type2 = 0;
  const char* ticketKey = nullptr;      // print-settings key, or none
  const char* preferenceKey = nullptr;  // remembered-value key, or none
};

struct ListIniData {
  int32_t reserved = 0;
  int32_t defaultValue = 1;  // 1-based position
  int32_t initValue = -1;    // -1 = none
  std::span<const char* const> itemKeys;
};

struct CheckBoxIniData {
  int32_t reserved = 0;
  int32_t defaultValue = 0;
  int32_t initValue = -1;
  const char* titleKey = nullptr;
};

struct RadioIniData {
  int32_t reserved = 0;
  int32_t defaultValue = 0;
  int32_t initValue = -1;
  const char* titleKey = nullptr;
  const char* summaryTitleKey = nullptr;
};

struct LittleArrayIniData {
  int32_t reserved = 0;
  int32_t defaultValue = 0;
  int32_t initValue = 0;
  int32_t minimum = 0;
  int32_t maximum = 0;
  int32_t increment = 1;
};

struct TextEditIniData {
  std::string_view initText;
  std::string_view defaultText;
  uint32_t minLength = 0;  // display width
  uint32_t maxLength = 0;
};

struct SliderBarIniData {
  int32_t reserved = 0;
  int32_t defaultValue = 0;
  int32_t initValue = 0;
  int32_t minimum = 0;
  int32_t maximum = 0;
};

// Inclusive ranges of character codes; a count below 1 accepts nothing.
struct InputFilterData {
  struct Range {
    uint32_t low;
    uint32_t high;
  };
  int32_t count = 0;
  Range ranges[20] = {};
};

struct TextEditFilterData {
  InputFilterData byteFilter;  // tested against the bytes of the UTF-8 text
  InputFilterData charFilter;  // tested against UTF-16 units
  const char* messageKey = nullptr;
};

// A button with a role in its window: its widget tag (-1: the window has
// no such button) and the string-table key of its title.
struct RoleButtonData {
  int32_t tag = -1;
  const char* titleKey = nullptr;
};

// The buttons by role of one window, made from this one record: OK calls
// the window's Accept, Cancel its Reject, Restore its RestoreDefaults and
// Help its ShowHelp(helpPage) in the help book named by the translation of
// `helpBookKey`.
struct WindowButtonsData {
  RoleButtonData ok;
  RoleButtonData cancel;
  RoleButtonData restore;
  RoleButtonData help;
  const char* helpPage = nullptr;
  const char* helpBookKey = "HelpBookName";
};

// One installable-option rule: when the marked choice begins with `choice`,
// the listed controls are disabled.
struct InstallableRule {
  const char* choice;
  ControlIdList controls;
};

// A clock control: times are minutes after midnight (hour × 60 + minute).
struct ClockIniData {
  int32_t reserved = 0;
  int32_t defaultValue = 0;
  int32_t initValue = -1;  // -1 = none
  const char* titleKey = nullptr;
};

// A colour well.
struct ColorWellIniData {
  double defaultRed = 0;
  double defaultGreen = 0;
  double defaultBlue = 0;
};

// A table: the title keys of its columns.
struct TableIniData {
  std::span<const char* const> columnKeys;
};

// A button that opens the open-file sheet: the file types offered, the
// label that shows the chosen path, and the longest path taken (a longer
// one is ignored).
struct FileChooserIniData {
  std::span<const char* const> fileTypes;
  int32_t pathLabel = 0;  // control ID of the label, 0 for none
  uint32_t maxPathBytes = 254;
};

}  // namespace kq::pde
