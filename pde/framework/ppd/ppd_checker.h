// Product type detection: which product type a PPD belongs to, from the set
// of option keywords it defines.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kq::pde {

// Keywords present for one product type (list ended by nullptr) and the
// type's number. A table of these ends with a record whose keyList is null.
struct ProductTypeList {
  const char* const* keyList;
  int32_t productType;
};

class CPPDChecker {
 public:
  // Every keyword of `allKeywords` (ended by nullptr) is a check; each record
  // of `table` becomes a product whose listed keywords are present.
  CPPDChecker(const char* const* allKeywords, const ProductTypeList* table);
  ~CPPDChecker();
  CPPDChecker(const CPPDChecker&) = delete;
  CPPDChecker& operator=(const CPPDChecker&) = delete;

  // The process's checker: the one most recently constructed and still alive,
  // or nullptr.
  static CPPDChecker* Instance();

  // Clears every check flag and forgets the current product type.
  void Init();

  // Sets the flag of a known keyword; unknown keywords are ignored. True.
  bool AddCheck(const std::string& keyword, bool present);

  // Takes the first product whose keyword flags equal the checks; true and
  // the current type set when one matches, false (type unchanged) otherwise.
  bool RunCheck();

  // The detected product type, -1 until a product matched.
  int32_t CurrentProductType() const { return currentType_; }

 private:
  std::map<std::string, bool> checks_;
  std::vector<std::pair<int32_t, std::map<std::string, bool>>> products_;
  int32_t currentType_ = -1;
};

}  // namespace kq::pde
