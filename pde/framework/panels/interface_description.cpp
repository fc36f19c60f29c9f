/*
 * Parses the plain interface description text into windows that hold headless widgets, and loads
 * that text from a bundle resource. Each line that is not blank or a comment either opens a window
 * or adds a widget to the latest window, and KindFromName maps the kind word to a widget kind and
 * a masked flag. ParseInterfaceDescription stops at the first bad line and reports it through its
 * fail lambda. LoadInterfaceDescription strips the "line N: " prefix from that report and passes
 * the bare reason and N to the bundle's problem note.
 */
#include "pde/framework/panels/interface_description.h"

#include <charconv>
#include <sstream>

namespace kq::pde {
namespace {

struct LayoutKind {
  api::WidgetKind kind;
  bool masked = false;
};

// Lookup in a fixed table. Only "password" sets the masked flag; otherwise it gives the same Text
// kind as "text".
std::optional<LayoutKind> KindFromName(std::string_view name) {
  using K = api::WidgetKind;
  static const std::map<std::string_view, LayoutKind> kKinds = {
      {"list", {K::List}},       {"checkbox", {K::CheckBox}},     {"radio", {K::Radio}},
      {"stepper", {K::Stepper}}, {"slider", {K::Slider}},         {"text", {K::Text}},
      {"password", {K::Text, true}},
      {"static", {K::Static}},   {"button", {K::Button}},         {"group", {K::Group}},
      {"view", {K::View}},       {"table", {K::Table}},           {"color", {K::Color}},
      {"time", {K::Time}},
  };
  const auto it = kKinds.find(name);
  if (it == kKinds.end()) return std::nullopt;
  return it->second;
}

}  // namespace

HeadlessWidget* InterfaceWindow::ViewWithTag(int tag) const {
  // Linear scan that answers the first match. The parser rejects a tag used twice in one window,
  // so a parsed window has at most one match.
  for (const auto& w : widgets) {
    if (w->Tag() == tag) return w.get();
  }
  return nullptr;
}

InterfaceWindow* InterfaceDescription::Window(std::string_view name) const {
  for (const auto& w : windows) {
    if (w->name == name) return w.get();
  }
  return nullptr;
}

std::optional<InterfaceDescription> ParseInterfaceDescription(std::string_view text, std::string* error,
                                                              int* errorLine) {
  InterfaceDescription d;
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  // Records the current 1-based line number in each output that was given. It always answers
  // nothing, so every error path can return its result directly.
  auto fail = [&](const char* why) -> std::optional<InterfaceDescription> {
    if (errorLine != nullptr) *errorLine = number;
    if (error != nullptr) {
      *error = "line ";
      *error += std::to_string(number);
      *error += ": ";
      *error += why;
    }
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++number;
    std::istringstream words(line);
    std::string kind, second, third;
    // A blank or whitespace-only line fails the first extraction and is skipped. A first word
    // starting with '#' marks a comment even without a following space, so "#window a" is skipped
    // too.
    if (!(words >> kind) || kind[0] == '#') continue;
    if (!(words >> second)) return fail("missing name or tag");
    if (kind == "window") {
      auto w = std::make_unique<InterfaceWindow>();
      w->name = second;
      // The title key is the rest of the line after leading whitespace, so it may contain spaces:
      // "window Main Print Setup" gives name "Main" and title key "Print Setup".
      if (std::getline(words >> std::ws, third) && !third.empty()) w->titleKey = third;
      d.windows.push_back(std::move(w));
      continue;
    }
    const std::optional<LayoutKind> k = KindFromName(kind);
    if (!k) return fail("unknown widget kind");
    int tag = 0;
    // The whole word must be consumed. "12a" stops at 'a' and is rejected, "+5" fails because
    // from_chars takes no plus sign, and "-3" is accepted.
    const auto [end, ec] = std::from_chars(second.data(), second.data() + second.size(), tag);
    if (ec != std::errc() || end != second.data() + second.size()) return fail("tag is not an integer");
    // Kind and tag are checked first, so a bad kind placed before any window reports the kind, not
    // the missing window.
    if (d.windows.empty()) return fail("widget before any window");
    InterfaceWindow& w = *d.windows.back();
    if (w.ViewWithTag(tag) != nullptr) return fail("tag used twice");
    w.widgets.push_back(std::make_unique<HeadlessWidget>(k->kind, tag));
    // Only the "password" entry sets this flag, so it is false for every other kind.
    w.widgets.back()->SetMasked(k->masked);
  }
  return d;
}

std::optional<InterfaceDescription> LoadInterfaceDescription(const Bundle* bundle, std::string_view name) {
  if (bundle == nullptr) return std::nullopt;
  const std::optional<std::string> text = bundle->ResourceText("Interface", name, "ui");
  if (!text) return std::nullopt;
  std::string error;
  int line = 0;
  std::optional<InterfaceDescription> d = ParseInterfaceDescription(*text, &error, &line);
  if (!d) {
    // Drops the "line N: " prefix so the note gets the bare reason; the line number is passed
    // separately.
    const size_t colon = error.find(": ");
    bundle->NoteProblem("Interface/" + std::string(name) + ".ui", line,
                        colon == std::string::npos ? error : error.substr(colon + 2));
  }
  return d;
}

}  // namespace kq::pde
