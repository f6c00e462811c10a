#pragma once
// Run-time errors carry an error number; the error trap at the command
// boundary of the main loop looks its text up in ERRCHK.DAT.
#include <exception>
#include <string>
#include <vector>

namespace tav {

namespace err {
enum : int {
  kIllegalFunctionCall = 5,
  kOverflow = 6,
  kOutOfMemory = 7,
  kSubscriptOutOfRange = 9,
  kDeviceTimeout = 24,
  kDeviceFault = 25,  // the printer is not ready
  kInternalError = 51,
  kBadFileNumber = 52,
  kFileNotFound = 53,
  kBadFileMode = 54,
  kDeviceIOError = 57,
  kDiskFull = 61,
  kInputPastEnd = 62,
  kBadFileName = 64,
  kPermissionDenied = 70,
  kPathFileAccess = 75,
  kPathNotFound = 76,
  kFileLocked = 79,  // another program holds the file locked
  kInvalidOperation = 81,
  kTableNotFound = 82,
  kIndexNotFound = 83,
  kInvalidColumn = 84,
  kNoCurrentRecord = 85,
  kIndexExists = 86,
  kDatabaseNeedsRepair = 88,
};
// Every number above; "ERRCHK.DAT" has a text for each.
inline constexpr int kAll[] = {
    kIllegalFunctionCall, kOverflow, kOutOfMemory, kSubscriptOutOfRange, kDeviceTimeout, kDeviceFault, kInternalError,
    kBadFileNumber, kFileNotFound, kBadFileMode, kDeviceIOError, kDiskFull, kInputPastEnd, kBadFileName,
    kPermissionDenied, kPathFileAccess, kPathNotFound, kInvalidOperation, kTableNotFound, kIndexNotFound,
    kInvalidColumn, kNoCurrentRecord, kIndexExists, kDatabaseNeedsRepair,
};
}  // namespace err

class RunError : public std::exception {
 public:
  RunError(int code, std::string detail = {}) : code_(code), detail_(std::move(detail)) {}
  int code() const { return code_; }
  const std::string& detail() const { return detail_; }
  const char* what() const noexcept override { return detail_.c_str(); }
  // Lines the error trap adds to its screen for this error: what a command
  // kept safe on its way out (a reception that could not be saved).
  void AddNote(std::string line) { notes_.push_back(std::move(line)); }
  const std::vector<std::string>& notes() const { return notes_; }

 private:
  int code_;
  std::string detail_;
  std::vector<std::string> notes_;
};

// A file other than the logbook that cannot be used or written (damaged,
// another program's, unreadable, a full disk): the command that needed it
// stops with an alert naming the file and what is wrong, the file is left
// as it is, and the program goes on.
class FileProblem : public RunError {
 public:
  FileProblem(int code, std::string file, std::string problem, bool writing = false)
      : RunError(code, file + ": " + problem), file_(std::move(file)), problem_(std::move(problem)), writing_(writing) {}
  const std::string& file() const { return file_; }
  const std::string& problem() const { return problem_; }
  bool writing() const { return writing_; }

 private:
  std::string file_, problem_;
  bool writing_;
};

// A failed write of a file for the user, from the writer's exception, as
// the problem to show.
FileProblem WriteFailure(const std::exception& e, const std::string& fileName);

// What an error number says about a file, in the user's words ("the disk is
// full").
std::string FileProblemText(int code);

// The error number for any exception that reaches the command boundary: a
// RunError's own, otherwise the one that fits the kind of failure (a file
// system error by its cause, an index out of range as 9, and so on).
int RunErrorCode(const std::exception& e);

}  // namespace tav
