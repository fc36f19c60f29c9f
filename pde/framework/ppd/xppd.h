// The extended constraint map: an index from a constrained choice
// ("OPTION:CHOICE") to the PPD positions of the choices that forbid it, built
// from the PPD's UIConstraints lines, and the conflict queries over it.
#pragma once
#include <cups/ppd.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "pde/api/constraint_map.h"

namespace kq::pde {

// The map's types are those that cross the plug-in boundary, under the
// names the framework uses.
using x_constraints = api::ConstraintLocation;
using constraintHash = api::ConstraintKeyHash;
using XPPDMap = api::ConstraintMap;

// Bucket count the map is created with.
inline constexpr size_t kXPPDBucketHint = 100;

// A new empty map with the usual bucket hint.
std::unique_ptr<XPPDMap> NewXPPDMap();

// Keyword filter list: only constraints naming a listed option enter a map.
using PPDKeywordList = std::vector<std::string>;

// The key text for a choice: keyword, a colon, choice name.
std::string XPPDKey(std::string_view keyword, std::string_view choice);

// An active choice is named none of "None", "Off", "False" (any letter
// case), wherever it stands in its option: the reading libcups gives a bare
// keyword side of a constraint.
bool IsActiveChoice(const ppd_option_t* option, int position);

// The choice at `at`, or nullptr when the location is outside the PPD's
// top-level groups, their options or the option's choices.
ppd_choice_t* LocateChoice(ppd_file_t* ppd, const x_constraints& at);

// Adds the entries of every constraint of the PPD whose option1 or option2
// is in `keywords` (compared without regard to letter case), in PPD order. Nothing happens for a
// missing PPD or map. Returns 0.
int xSetxppd(ppd_file_t* ppd, XPPDMap* map, const PPDKeywordList& keywords);

// Entries of the constraint at `index` of ppd->consts, one builder per form:
// no choices; choice2 only; choice1 only; both choices. Names in the
// constraint match the PPD's options and choices without regard to case, and
// keys are spelt as the PPD's records spell them; "*CustomPageSize True"
// stands for the PageSize choice Custom.
void xConst2Hash_O1O2(ppd_file_t* ppd, XPPDMap* map, int index);
void xConst2Hash_O1O2C2(ppd_file_t* ppd, XPPDMap* map, int index);
void xConst2Hash_O1C1O2(ppd_file_t* ppd, XPPDMap* map, int index);
void xConst2Hash_O1C1O2C2(ppd_file_t* ppd, XPPDMap* map, int index);

// True when a choice that constrains keyword:choice is marked in the PPD.
// False without a PPD or map.
bool IsPPDChoiceConflicted(ppd_file_t* ppd, const XPPDMap* map, const char* keyword, const char* choice);

// True when the entries under `key` include one located at a choice named
// `choice` of the option `option` (exact comparison). The core of the popup
// controls' candidate test; false without a PPD or map.
bool IsKeyConstrainedByChoice(ppd_file_t* ppd, const XPPDMap* map, std::string_view key, const char* option,
                              const char* choice);

}  // namespace kq::pde
