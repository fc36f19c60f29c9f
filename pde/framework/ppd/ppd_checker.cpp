/*
 * Finds a PPD's product type by comparing keyword presence flags with one template per product
 * built at construction. Each template starts as a copy of all keywords set false, then has its
 * listed keywords set true, so the map equality in RunCheck compares the whole keyword set.
 * Callers run Init, then AddCheck for each keyword, then RunCheck. The latest checker constructed
 * is reachable through Instance.
 */
#include "pde/framework/ppd/ppd_checker.h"

namespace kq::pde {
namespace {

CPPDChecker* gInstance = nullptr;

}  // namespace

CPPDChecker::CPPDChecker(const char* const* allKeywords, const ProductTypeList* table) {
  for (const char* const* k = allKeywords; k != nullptr && *k != nullptr; ++k) checks_[*k] = false;
  for (const ProductTypeList* p = table; p != nullptr && p->keyList != nullptr; ++p) {
    std::map<std::string, bool> present = checks_;
    // A listed keyword missing from allKeywords is added to this product only. checks_ never gains
    // keys, so such a product can never match.
    for (const char* const* k = p->keyList; *k != nullptr; ++k) present[*k] = true;
    products_.emplace_back(p->productType, std::move(present));
  }
  gInstance = this;
}

CPPDChecker::~CPPDChecker() {
  // The global is cleared only while it still points here, so destroying an older checker leaves a
  // newer one registered.
  if (gInstance == this) gInstance = nullptr;
}

CPPDChecker* CPPDChecker::Instance() { return gInstance; }

void CPPDChecker::Init() {
  currentType_ = -1;
  for (auto& [keyword, flag] : checks_) flag = false;
}

bool CPPDChecker::AddCheck(const std::string& keyword, bool present) {
  auto it = checks_.find(keyword);
  // Unknown keywords are ignored so that checks_ keeps exactly its construction-time key set.
  if (it != checks_.end()) it->second = present;
  return true;
}

bool CPPDChecker::RunCheck() {
  // Products are tried in table order, and the first equal one wins.
  for (const auto& [type, flags] : products_) {
    if (flags == checks_) {
      currentType_ = type;
      return true;
    }
  }
  return false;
}

}  // namespace kq::pde
