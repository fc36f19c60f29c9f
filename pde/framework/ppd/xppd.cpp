#include "pde/framework/ppd/xppd.h"

#include <cstring>
#include <unordered_set>

#include "pde/framework/ppd/ppd_text.h"

namespace kq::pde {
namespace {

constexpr int kMaxPosition = UINT16_MAX;

// An option of a top-level group with its position.
struct OptionRef {
  uint16_t group;
  uint16_t option;
  ppd_option_t* record;
};

std::string LowerAscii(const char* text) {
  std::string s(text);
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// Options of the top-level groups by keyword without regard to case, each
// list in file order; built once per map so that a constraint costs a hash
// lookup instead of a walk over every option.
class OptionIndex {
 public:
  explicit OptionIndex(ppd_file_t* ppd) {
    for (int g = 0; g < ppd->num_groups && g <= kMaxPosition; ++g) {
      ppd_group_t& group = ppd->groups[g];
      for (int o = 0; o < group.num_options && o <= kMaxPosition; ++o) {
        ppd_option_t* option = &group.options[o];
        byName_[LowerAscii(option->keyword)].push_back(
            {static_cast<uint16_t>(g), static_cast<uint16_t>(o), option});
      }
    }
  }

  // Every option named `keyword`, or nullptr when there is none.
  const std::vector<OptionRef>* Find(const char* keyword) const {
    auto it = byName_.find(LowerAscii(keyword));
    return it == byName_.end() ? nullptr : &it->second;
  }

 private:
  std::unordered_map<std::string, std::vector<OptionRef>> byName_;
};

int ChoiceLimit(const ppd_option_t* option) {
  return option->num_choices < kMaxPosition + 1 ? option->num_choices : kMaxPosition + 1;
}

x_constraints At(const OptionRef& ref, int choice) {
  return {ref.group, ref.option, static_cast<uint16_t>(choice)};
}

// Position of the first choice of `option` named `name` (any case), or -1.
int FindChoiceNoCase(const ppd_option_t* option, const char* name) {
  for (int k = 0; k < ChoiceLimit(option); ++k) {
    if (EqualNoCase(option->choices[k].choice, name)) return k;
  }
  return -1;
}

// Adds `value` under the key of every active choice of every option named
// `keyword`, the key written as the PPD's records write it.
void AddUnderActiveChoices(XPPDMap& map, const OptionIndex& index, const char* keyword, const x_constraints& value) {
  const std::vector<OptionRef>* options = index.Find(keyword);
  if (options == nullptr) return;
  for (const OptionRef& ref : *options) {
    for (int k = 0; k < ChoiceLimit(ref.record); ++k) {
      if (IsActiveChoice(ref.record, k)) map.emplace(XPPDKey(ref.record->keyword, ref.record->choices[k].choice), value);
    }
  }
}

// Adds every location of `locations` under `key`, each next to the one
// before it, so that the map never searches for the key's group again.
void AddGroup(XPPDMap& map, std::string key, const std::vector<x_constraints>& locations) {
  if (locations.empty()) return;
  auto hint = map.emplace(key, locations.front());
  for (size_t i = 1; i < locations.size(); ++i) hint = map.emplace_hint(hint, key, locations[i]);
}

// The locations of every active choice of every option named `keyword`.
std::vector<x_constraints> ActiveLocations(const OptionIndex& index, const char* keyword) {
  std::vector<x_constraints> out;
  if (const std::vector<OptionRef>* options = index.Find(keyword)) {
    for (const OptionRef& ref : *options) {
      for (int k = 0; k < ChoiceLimit(ref.record); ++k) {
        if (IsActiveChoice(ref.record, k)) out.push_back(At(ref, k));
      }
    }
  }
  return out;
}

void BuildO1O2(XPPDMap& map, const OptionIndex& index, const ppd_const_t& c) {
  const std::vector<x_constraints> constraining = ActiveLocations(index, c.option1);
  if (constraining.empty()) return;
  const std::vector<OptionRef>* second = index.Find(c.option2);
  if (second == nullptr) return;
  for (const OptionRef& ref : *second) {
    for (int k = 0; k < ChoiceLimit(ref.record); ++k) {
      if (IsActiveChoice(ref.record, k)) AddGroup(map, XPPDKey(ref.record->keyword, ref.record->choices[k].choice), constraining);
    }
  }
}

// The key of choice `choice` of option `keyword` as the PPD's records spell
// them (names compared without regard to case); empty when the PPD has no
// such choice.
std::string RecordKey(const OptionIndex& index, const char* keyword, const char* choice) {
  const std::vector<OptionRef>* options = index.Find(keyword);
  if (options == nullptr) return {};
  const ppd_option_t* option = options->front().record;
  const int k = FindChoiceNoCase(option, choice);
  if (k < 0) return {};
  return XPPDKey(option->keyword, option->choices[k].choice);
}

void BuildO1O2C2(XPPDMap& map, const OptionIndex& index, const ppd_const_t& c) {
  const std::vector<OptionRef>* first = index.Find(c.option1);
  if (first == nullptr) return;
  const OptionRef& ref = first->front();
  const std::string key = RecordKey(index, c.option2, c.choice2);
  if (key.empty()) return;
  std::vector<x_constraints> constraining;
  for (int k = 0; k < ChoiceLimit(ref.record); ++k) {
    if (IsActiveChoice(ref.record, k)) constraining.push_back(At(ref, k));
  }
  AddGroup(map, key, constraining);
}

void BuildO1C1O2(XPPDMap& map, const OptionIndex& index, const ppd_const_t& c) {
  const std::vector<OptionRef>* first = index.Find(c.option1);
  if (first == nullptr) return;
  const int k = FindChoiceNoCase(first->front().record, c.choice1);
  if (k < 0) return;
  AddUnderActiveChoices(map, index, c.option2, At(first->front(), k));
}

void BuildO1C1O2C2(XPPDMap& map, const OptionIndex& index, const ppd_const_t& c) {
  const std::vector<OptionRef>* first = index.Find(c.option1);
  if (first == nullptr) return;
  const int k = FindChoiceNoCase(first->front().record, c.choice1);
  if (k < 0) return;
  const std::string key = RecordKey(index, c.option2, c.choice2);
  if (!key.empty()) map.emplace(key, At(first->front(), k));
}

// libcups reads "*CustomPageSize True" in a constraint as the PageSize
// choice Custom.
void ReadCustomPageSize(char (&option)[PPD_MAX_NAME], char (&choice)[PPD_MAX_NAME]) {
  if (EqualNoCase(option, "CustomPageSize") && EqualNoCase(choice, "True")) {
    strcpy(option, "PageSize");
    strcpy(choice, "Custom");
  }
}

// Adds the entries of one constraint with the builder of its form.
void AddConstraint(XPPDMap& map, const OptionIndex& index, const ppd_const_t& constraint) {
  ppd_const_t c = constraint;
  ReadCustomPageSize(c.option1, c.choice1);
  ReadCustomPageSize(c.option2, c.choice2);
  const bool hasChoice1 = c.choice1[0] != '\0';
  const bool hasChoice2 = c.choice2[0] != '\0';
  if (!hasChoice1 && !hasChoice2) BuildO1O2(map, index, c);
  else if (!hasChoice1) BuildO1O2C2(map, index, c);
  else if (!hasChoice2) BuildO1C1O2(map, index, c);
  else BuildO1C1O2C2(map, index, c);
}

using Builder = void (*)(XPPDMap&, const OptionIndex&, const ppd_const_t&);

// Runs one builder on the constraint at `index`, when it exists.
void BuildOne(ppd_file_t* ppd, XPPDMap* map, int index, Builder build) {
  if (ppd == nullptr || map == nullptr || index < 0 || index >= ppd->num_consts || ppd->consts == nullptr) return;
  const OptionIndex options(ppd);
  ppd_const_t c = ppd->consts[index];
  ReadCustomPageSize(c.option1, c.choice1);
  ReadCustomPageSize(c.option2, c.choice2);
  build(*map, options, c);
}

}  // namespace

std::unique_ptr<XPPDMap> NewXPPDMap() { return std::make_unique<XPPDMap>(kXPPDBucketHint); }

std::string XPPDKey(std::string_view keyword, std::string_view choice) {
  std::string key;
  key.reserve(keyword.size() + 1 + choice.size());
  key.append(keyword).append(1, ':').append(choice);
  return key;
}

bool IsActiveChoice(const ppd_option_t* option, int position) {
  if (option == nullptr || position < 0 || position >= option->num_choices) return false;
  const char* name = option->choices[position].choice;
  return !EqualNoCase(name, "None") && !EqualNoCase(name, "Off") && !EqualNoCase(name, "False");
}

ppd_choice_t* LocateChoice(ppd_file_t* ppd, const x_constraints& at) {
  if (ppd == nullptr || ppd->groups == nullptr || at.group >= ppd->num_groups) return nullptr;
  ppd_group_t& group = ppd->groups[at.group];
  if (group.options == nullptr || at.option >= group.num_options) return nullptr;
  ppd_option_t& option = group.options[at.option];
  if (option.choices == nullptr || at.choice >= option.num_choices) return nullptr;
  return &option.choices[at.choice];
}

int xSetxppd(ppd_file_t* ppd, XPPDMap* map, const PPDKeywordList& keywords) {
  if (ppd == nullptr || map == nullptr || ppd->num_consts <= 0 || ppd->consts == nullptr) return 0;
  // Keywords compare without regard to letter case, as libcups reads them.
  std::unordered_set<std::string> listed;
  for (const std::string& k : keywords) listed.insert(LowerAscii(k.c_str()));
  const OptionIndex options(ppd);
  for (int i = 0; i < ppd->num_consts; ++i) {
    const ppd_const_t& c = ppd->consts[i];
    // The custom page size constrains the PageSize option.
    auto named = [&](const char* option) {
      return listed.contains(LowerAscii(option)) || (EqualNoCase(option, "CustomPageSize") && listed.contains("pagesize"));
    };
    if (!named(c.option1) && !named(c.option2)) continue;
    AddConstraint(*map, options, c);
  }
  return 0;
}

void xConst2Hash_O1O2(ppd_file_t* ppd, XPPDMap* map, int index) { BuildOne(ppd, map, index, BuildO1O2); }
void xConst2Hash_O1O2C2(ppd_file_t* ppd, XPPDMap* map, int index) { BuildOne(ppd, map, index, BuildO1O2C2); }
void xConst2Hash_O1C1O2(ppd_file_t* ppd, XPPDMap* map, int index) { BuildOne(ppd, map, index, BuildO1C1O2); }
void xConst2Hash_O1C1O2C2(ppd_file_t* ppd, XPPDMap* map, int index) { BuildOne(ppd, map, index, BuildO1C1O2C2); }

bool IsPPDChoiceConflicted(ppd_file_t* ppd, const XPPDMap* map, const char* keyword, const char* choice) {
  if (ppd == nullptr || map == nullptr || keyword == nullptr || choice == nullptr) return false;
  auto [it, end] = map->equal_range(XPPDKey(keyword, choice));
  for (; it != end; ++it) {
    ppd_choice_t* located = LocateChoice(ppd, it->second);
    if (located != nullptr && located->marked) return true;
  }
  return false;
}

bool IsKeyConstrainedByChoice(ppd_file_t* ppd, const XPPDMap* map, std::string_view key, const char* option,
                              const char* choice) {
  if (ppd == nullptr || map == nullptr || option == nullptr || choice == nullptr) return false;
  auto [it, end] = map->equal_range(std::string(key));
  for (; it != end; ++it) {
    ppd_choice_t* located = LocateChoice(ppd, it->second);
    if (located == nullptr) continue;
    const ppd_option_t& owner = ppd->groups[it->second.group].options[it->second.option];
    if (strcmp(owner.keyword, option) == 0 && strcmp(located->choice, choice) == 0) return true;
  }
  return false;
}

}  // namespace kq::pde
