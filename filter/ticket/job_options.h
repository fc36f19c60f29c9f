// The job options (command-line argument 5), parsed once per job by libcups.
#pragma once
#include <cups/cups.h>

#include <string>
#include <vector>

namespace kq {

class JobOptions {
 public:
  JobOptions() = default;
  explicit JobOptions(const std::string& text) { Parse(text); }
  ~JobOptions() { Free(); }
  JobOptions(const JobOptions&) = delete;
  JobOptions& operator=(const JobOptions&) = delete;

  void Parse(const std::string& text);
  int count() const { return num_; }
  cups_option_t* options() const { return options_; }
  // Value of the option named `key`, or nullptr when absent.
  const char* Get(const char* key) const;
  // The option text as received.
  const std::string& raw() const { return raw_; }

  // A value the job needs that a reader could not store as the job needs
  // it (a password that cannot be protected): the job must not be sent.
  struct Failure {
    std::string key;
    int code;  // the reader's result (kTicketPassword* in ticket.h)
  };
  void NoteFailure(const char* key, int code) { failures_.push_back({key != nullptr ? key : "", code}); }
  const std::vector<Failure>& failures() const { return failures_; }

 private:
  void Free();
  std::vector<Failure> failures_;
  std::string raw_;
  int num_ = 0;
  cups_option_t* options_ = nullptr;
};

}  // namespace kq
