// The printing features panel: the PPD's own groups learnt at run time
// (one PPD-bound control per option, six rows a page on a paged group
// box), the four built-in groups with their setting windows, and the
// restrictions that follow the other panels' settings.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "feature_controls.h"
#include "feature_windows.h"
#include "pde/framework/controls/paged_group_box.h"
#include "pde/framework/panels/principal.h"
#include "pde/framework/panels/print_panel.h"

namespace kq::pde::featurespde {

class TrimmerWndEMF;

// The list that chooses the group page: its items are the page titles.
class PFGroupListEMF : public PageListEMF {
 public:
  void SetTitles(const std::vector<std::string>* titles) { titles_ = titles; }
  void InitializeMenu(const Bundle* bundle, ppd_file_t* ppd) override;

 private:
  const std::vector<std::string>* titles_ = nullptr;
};

class PrintFeaturesPDEkvq27 : public PrintPanelEMF {
 public:
  PrintFeaturesPDEkvq27(api::HostCallback* callback, const Bundle* bundle, std::string mode);
  ~PrintFeaturesPDEkvq27() override;

  std::vector<std::string> supportedPPDOptionKeys() override;
  void CreatePanel(InterfaceWindow* window) override;
  bool InitializeUserPane(const Bundle* bundle, ppd_file_t* ppd) override;
  int Open() override;
  void SetValueFromUIToControl() override;
  bool saveValuesAndReturnError() override;
  void GetSummaryText(api::SummaryInfo& summary) override;

  // Queries of the built-in controls.
  bool IsSeparatorOff() const;
  bool IsTabMarginShift() const;
  bool IsTrimmer() const;
  bool IsBookletMarginShift() const;
  bool IsNumberInSequence() const;
  int getOffsetStackingValue() const;
  int getTrimmerListValue() const;
  const JobState& State() const { return state_; }
  // The paper the trimming windows measure against.
  ppd_file_t* PPD() { return GetCurrentPPD(); }

 protected:
  std::string Kind() const override;
  std::string InterfaceName() const override;
  std::string PanelWindowName() const override { return mode_; }
  std::vector<std::string> ShownPPDKeys() const override;
  bool LoadValues() override;

 private:
  // Reads the other panels' settings into the job state.
  void RefreshJobState();
  // Builds the rows of every group; true when a generic option qualified.
  bool AddUserPaneControl(ppd_file_t* ppd);
  void AddGenericGroup(ppd_file_t* ppd, const std::string& title, const std::vector<ppd_option_t*>& options,
                       bool general);
  void AddCoversGroup(ppd_file_t* ppd);
  void AddLayoutGroup(ppd_file_t* ppd);
  void AddTonerSaverGroup(ppd_file_t* ppd);
  void AddAdvancedGroup(ppd_file_t* ppd);
  bool Qualifies(const ppd_option_t* option) const;

  // Rows and pages.
  void NewPage(const std::string& title);
  HeadlessWidget* NewWidget(api::WidgetKind kind, int tag);
  void Place(std::unique_ptr<BaseControlEMF> control);
  void AddTitle(const char* keyword, int tag);
  PFListEMF* AddList(std::unique_ptr<PFListEMF> list, const char* keyword, int tag, int titleTag,
                     const ControlAccessInfo* access, const ControlConstrainInfo* constrain);
  PFCheckBoxEMF* AddCheck(const char* keyword, int tag, const ControlAccessInfo* access,
                          const ControlConstrainInfo* constrain);
  void AddButton(int tag, const char* titleKey, std::function<void()> action);
  void AddGenericOption(ppd_option_t* option);

  std::string mode_;
  std::vector<std::string> support_;
  std::vector<std::string> exclusion_;
  std::vector<std::string> shownKeys_;
  std::vector<std::string> titles_;
  std::vector<std::unique_ptr<HeadlessWidget>> widgets_;
  JobState state_;
  int group_ = -1;
  int row_ = 0;
  int genericCount_ = 0;
  bool layoutPresent_ = false;
  bool tonerSaverPresent_ = false;
  PagedGroupBoxEMF* box_ = nullptr;
  PFGroupListEMF* pageList_ = nullptr;
  StaticTextEditControlEMF* warning_ = nullptr;
  PFListEMF* separatorList_ = nullptr;
  PFCheckBoxEMF* tabCheck_ = nullptr;
  PFCheckBoxEMF* nisCheck_ = nullptr;
  PFListEMF* offsetList_ = nullptr;
  PFListEMF* trimList_ = nullptr;
  PFCheckBoxEMF* trimCheck_ = nullptr;
  PFNonPPDCheckBoxEMF* bookletCheck_ = nullptr;
  SeparatorWndEMF* separatorWnd_ = nullptr;
  MarginWndEMF* tabWnd_ = nullptr;
  MarginWndEMF* bookletWnd_ = nullptr;
  CountWndEMF* nisWnd_ = nullptr;
  CountWndEMF* pagesWnd_ = nullptr;
  CountWndEMF* copiesWnd_ = nullptr;
  TrimmerWndEMF* trimWnd_ = nullptr;
  TrimmerWndEMF* topLowerWnd_ = nullptr;
};

class PrintFeaturesPDEPluginkvq27 : public PDEPluginBase {
 protected:
  std::vector<std::unique_ptr<api::Panel>> PanelsFor(api::HostCallback* host, ppd_file_t* ppd,
                                                     const Bundle* bundle) override;
};

}  // namespace kq::pde::featurespde
