// The dialog's print session (current printer, destination) and page format
// (paper rectangle, orientation).
#pragma once
#include <optional>
#include <string>

#include <cups/ppd.h>

namespace kq::pde {

// Where the job goes; the numbers are those of the printing services.
enum class DestinationType { Printer = 1, File = 2, Fax = 3, Preview = 4, ProcessPdf = 5 };

class PrintSession {
 public:
  virtual ~PrintSession() = default;
  // Identifier of the session's current printer, or nothing without one.
  virtual std::optional<std::string> CurrentPrinterId() const = 0;
  // The session's destination.
  virtual DestinationType Destination() const = 0;
};

// A paper rectangle in points, as top, left, bottom, right.
struct PaperRect {
  double top = 0;
  double left = 0;
  double bottom = 0;
  double right = 0;
};

// Page orientations 1 to 4: portrait, landscape, reverse portrait, reverse landscape.
enum PageOrientation { kPortrait = 1, kLandscape = 2, kReversePortrait = 3, kReverseLandscape = 4 };

class PageFormat {
 public:
  virtual ~PageFormat() = default;
  // The whole sheet (unadjusted paper rectangle), in points.
  virtual PaperRect UnadjustedPaperRect() const = 0;
  // The page orientation, 1 to 4.
  virtual int Orientation() const = 0;
};

// A session with a fixed printer identifier and destination.
class HeadlessPrintSession : public PrintSession {
 public:
  explicit HeadlessPrintSession(std::optional<std::string> printerId = std::nullopt,
                                DestinationType destination = DestinationType::Printer)
      : printerId_(std::move(printerId)), destination_(destination) {}
  std::optional<std::string> CurrentPrinterId() const override { return printerId_; }
  DestinationType Destination() const override { return destination_; }
  void SetPrinterId(std::optional<std::string> id) { printerId_ = std::move(id); }
  void SetDestination(DestinationType d) { destination_ = d; }

 private:
  std::optional<std::string> printerId_;
  DestinationType destination_;
};

// A page format with a fixed paper rectangle and orientation.
class HeadlessPageFormat : public PageFormat {
 public:
  HeadlessPageFormat(PaperRect paper = {0, 0, 792, 612}, int orientation = kPortrait)
      : paper_(paper), orientation_(orientation) {}
  // The paper of the PPD's marked (else default) page size, in portrait.
  static HeadlessPageFormat FromPpd(ppd_file_t* ppd);
  PaperRect UnadjustedPaperRect() const override { return paper_; }
  int Orientation() const override { return orientation_; }
  void SetPaper(PaperRect paper) { paper_ = paper; }
  void SetOrientation(int orientation) { orientation_ = orientation; }

 private:
  PaperRect paper_;
  int orientation_;
};

}  // namespace kq::pde
