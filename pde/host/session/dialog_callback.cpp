/*
 * Keeps the dialog's shared state: the PPD, the print settings, the page format and the platform.
 * It also plays modal windows without a desktop. RunModal records each window and hands control to
 * modalDriver, which is expected to end the window through EndModal. Markings pass through the
 * libcups marker, and refusals are reported to onRefused.
 */
#include "pde/host/session/dialog_callback.h"

namespace kq::pde::host {

DialogCallback::DialogCallback(ppd_file_t* ppd, std::string printerId, std::unique_ptr<Platform> platform)
    : ppd_(ppd),
      session_(std::move(printerId)),
      pageFormat_(HeadlessPageFormat::FromPpd(ppd)),
      platform_(std::move(platform)),
      marker_(ppd) {}

// Only the paper rectangle is taken from a fresh format built from the marked PageSize, and the
// orientation in use is put back afterwards.
void DialogCallback::RefreshPageFormat() {
  const int orientation = pageFormat_.Orientation();
  pageFormat_.SetPaper(HeadlessPageFormat::FromPpd(ppd_).UnadjustedPaperRect());
  pageFormat_.SetOrientation(orientation);
}

bool DialogCallback::willChangePPDOptionKeyValue(std::string_view keyword, std::string_view choice) {
  const bool accepted = marker_.WillChangePPDOptionKeyValue(keyword, choice);
  if (!accepted && onRefused) onRefused(keyword, choice);
  // The page format follows accepted paper markings only.
  if (accepted && (keyword == "PageSize" || keyword == "PageRegion")) RefreshPageFormat();
  return accepted;
}

// The run record is copied by index after the driver returns, because nested RunModal calls may
// have grown runs_ and moved its elements. Without a driver, or when the driver gives up, the
// window returns cancelCode.
int DialogCallback::RunModal(api::WindowView& window) {
  stack_.push_back(&window);
  runs_.push_back({&window});
  const size_t depth = runs_.size();
  if (modalDriver) modalDriver(window);
  const Run run = runs_[depth - 1];
  runs_.resize(depth - 1);
  stack_.resize(depth - 1);
  return run.ended ? run.code : cancelCode;
}

void DialogCallback::EndModal(api::WindowView& window, int code) {
  // Searching from the innermost run ends the latest unended run of that window. A window that is
  // not running is ignored.
  for (auto it = runs_.rbegin(); it != runs_.rend(); ++it) {
    if (it->window == &window && !it->ended) {
      it->ended = true;
      it->code = code;
      return;
    }
  }
}

std::shared_ptr<const api::ConstraintMap> DialogCallback::DialogConstraintMap(
    const std::function<std::shared_ptr<const api::ConstraintMap>()>& make) {
  // Built once. If the first caller passes no maker, null is returned and a later caller can still
  // build the map.
  if (constraintMap_ == nullptr && make) constraintMap_ = make();
  return constraintMap_;
}

bool DialogCallback::IsRunning(const api::WindowView& window) const {
  for (const Run& r : runs_) {
    if (r.window == &window && !r.ended) return true;
  }
  return false;
}

}  // namespace kq::pde::host
