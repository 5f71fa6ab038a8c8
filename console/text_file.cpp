// Sequential text files and devices by file number: opening by typed name, reading lines and items with
// the line ends of the flavour (Ctrl+Z ends a file), and writing with an output column that devices
// wrap at their line width.
#include "console/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <memory>
#include <optional>

#include "console/internal/file_names.h"
#include "console/internal/open_files.h"
#include "console/internal/printer_sink.h"
#include "console/internal/run_state.h"
#include "console/internal/screen_model.h"
#include "console/number_text.h"
#include "console/text_console.h"

namespace console {

namespace {

using detail::Device;

constexpr int FILE_NUMBER_COUNT = 15;
constexpr std::size_t READ_CHUNK = std::size_t{64} * 1024;
constexpr std::size_t WRITE_CHUNK = std::size_t{8} * 1024;
constexpr int CR = '\r';
constexpr int LF = '\n';
constexpr char END_OF_FILE_MARK = 26;  // Ctrl+Z
constexpr int LAST_TAB_COLUMN = 255;

enum class Mode { input, output };

// One open file number: a host file, a printer job, the null device or the screen.
class OpenFile {
 public:
  OpenFile(Mode mode, Device device) : mode_(mode), device_(device) {}
  // Finds a file still open only when neither finish nor commit ran. Bytes still pending are then
  // lost, and an uncommitted new file is removed, leaving its target as it was.
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
    discard_new_file();
  }
  // A copy would close the same descriptor and remove the same new file a second time.
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  // A program may open and close a device for every number it formats: the storage of a closed file
  // is kept for the next opening rather than handed back to the heap each time.
  static void* operator new(std::size_t size);
  static void operator delete(void* storage, std::size_t size) noexcept;

  Mode mode() const { return mode_; }
  bool is_same_file(const struct stat& other) const {
    return fd_ >= 0 && device_number_ == other.st_dev && inode_ == other.st_ino;
  }

  void attach_file(int fd, const struct stat& identity) {
    fd_ = fd;
    device_number_ = identity.st_dev;
    inode_ = identity.st_ino;
  }
  // The file was opened for output over what it held: it is cut to what was written when it closes.
  void cut_at_close() { cut_at_close_ = true; }
  // The file is a new one beside `target`, which it replaces only when committed.
  void replace_on_commit(const std::filesystem::path& new_file, const std::filesystem::path& target) {
    new_file_ = new_file;
    replaced_file_ = target;
  }
  void attach_printer(int printer) {
    sink_ = std::make_unique<detail::PrinterSink>(printer);
    column_.width = detail::device_width(printer);
  }

  // Reading.
  bool at_end() { return peek(0) < 0; }
  std::string read_line();
  std::string read_text_item();
  double read_number_item();

  // Writing.
  void print(const std::string& text);
  void new_line();
  void tab_to(int column);

  // Writes what is still buffered and releases the file; raises the failure of the last writes. A new
  // file that was to replace another is removed.
  void finish();
  // As finish, and a new file then takes the place of the one it replaces.
  void commit();

 private:
  // The byte `ahead` places after the read position, or -1 at the end.
  int peek(std::size_t ahead);
  // Does no check of its own: callers pass only what peek has already seen, which keeps position_
  // within data_.
  void advance(std::size_t count) { position_ += count; }
  void fill();
  // The length of the line end at the read position (0 when there is none).
  std::size_t line_end_length();
  void skip_blanks();
  // After an item: blanks, then one "," or one line end.
  void skip_item_end();

  void send(std::string_view bytes);
  void flush();
  // Writes and closes; the first failure is returned, not raised.
  std::optional<RunError> release(bool make_durable);
  void discard_new_file();

  Mode mode_;
  Device device_;
  int fd_ = -1;
  // The host file's identity, for telling whether a file is open under another number.
  dev_t device_number_ = 0;
  ino_t inode_ = 0;
  std::unique_ptr<detail::PrinterSink> sink_;
  std::filesystem::path new_file_;  // empty unless this file replaces another on commit
  std::filesystem::path replaced_file_;

  // Bytes before position_ are consumed; those from it on are still to be read.
  std::string data_;
  std::size_t position_ = 0;
  // Set when nothing more will be added to data_, which may still hold unread bytes.
  bool source_ended_ = false;

  std::string pending_;
  detail::OutputColumn column_;
  // An output file opened without emptying it (see open_host_file): the bytes written so far, and the
  // length it is cut to when it closes.
  bool cut_at_close_ = false;
  off_t written_ = 0;
};

// The kept storage of closed files, beside the table of file numbers (and defined before it, so that it
// outlives the files still open at the end). A build that checks memory use hands every block back at
// once, so that a file used after its closing is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t KEPT_FILE_BLOCKS = 0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr std::size_t KEPT_FILE_BLOCKS = 0;
#else
constexpr std::size_t KEPT_FILE_BLOCKS = 2;
#endif
#else
constexpr std::size_t KEPT_FILE_BLOCKS = 2;
#endif

class KeptFileBlocks {
 public:
  KeptFileBlocks() = default;
  KeptFileBlocks(const KeptFileBlocks&) = delete;
  KeptFileBlocks& operator=(const KeptFileBlocks&) = delete;
  ~KeptFileBlocks() {
    while (count_ > 0) ::operator delete(blocks_[--count_]);
  }
  void* take() { return count_ > 0 ? blocks_[--count_] : nullptr; }
  bool keep(void* block) {
    if (count_ == blocks_.size()) return false;
    blocks_[count_++] = block;
    return true;
  }

 private:
  std::array<void*, KEPT_FILE_BLOCKS> blocks_{};
  std::size_t count_ = 0;
};

KeptFileBlocks kept_file_blocks;

void* OpenFile::operator new(std::size_t size) {
  if (size == sizeof(OpenFile)) {
    if (void* block = kept_file_blocks.take()) return block;
  }
  return ::operator new(size);
}

void OpenFile::operator delete(void* storage, std::size_t size) noexcept {
  if (size == sizeof(OpenFile) && kept_file_blocks.keep(storage)) return;
  ::operator delete(storage);
}

void OpenFile::fill() {
  if (source_ended_) return;
  if (position_ >= READ_CHUNK) {
    data_.erase(0, position_);
    position_ = 0;
  }
  if (device_ == Device::console) {
    // The keyboard's input ends at Ctrl+Z; the text typed before it on its line is a last line.
    const detail::DeviceLine line = detail::read_console_device_line();
    if (line.input_ended) {
      data_ += line.text;
      source_ended_ = true;
    } else {
      data_ += line.text + "\r\n";
    }
    return;
  }
  if (fd_ < 0) {
    source_ended_ = true;
    return;
  }
  // One buffer serves every read: the files are read on the program's thread only.
  static std::array<char, READ_CHUNK> buffer;
  ssize_t count = 0;
  do {
    count = ::read(fd_, buffer.data(), buffer.size());
  } while (count < 0 && errno == EINTR);
  if (count < 0) RunError::raise(detail::transfer_error_number(errno));
  std::string_view chunk(buffer.data(), static_cast<std::size_t>(count));
  if (const auto mark = chunk.find(END_OF_FILE_MARK); mark != std::string_view::npos) {
    chunk = chunk.substr(0, mark);
    source_ended_ = true;
  }
  if (count == 0) source_ended_ = true;
  data_ += chunk;
}

int OpenFile::peek(std::size_t ahead) {
  while (position_ + ahead >= data_.size() && !source_ended_) fill();
  if (position_ + ahead >= data_.size()) return -1;
  // The cast keeps byte 255 apart from -1, the sign for the end.
  return static_cast<unsigned char>(data_[position_ + ahead]);
}

// Looks without moving. CR LF counts 2 and a lone CR 1 in both flavours; LF CR counts 2 and a lone
// LF 1 in the windows flavour, while in DOS an LF without a CR before it is ordinary text.
std::size_t OpenFile::line_end_length() {
  const int first = peek(0);
  if (first == CR) return peek(1) == LF ? 2 : 1;
  if (flavour() == Flavour::windows && first == LF) return peek(1) == CR ? 2 : 1;
  return 0;
}

std::string OpenFile::read_line() {
  if (at_end()) RunError::raise(run_error::INPUT_PAST_END);
  std::string line;
  while (peek(0) >= 0 && line_end_length() == 0) {
    line += static_cast<char>(peek(0));
    advance(1);
  }
  advance(line_end_length());
  return line;
}

void OpenFile::skip_blanks() {
  while (peek(0) == ' ') advance(1);
}

// Takes one separator at most, so "a,,b" has an empty item in the middle. With neither comma nor
// line end nothing more is consumed: in "5 7" the next number starts at the 7.
void OpenFile::skip_item_end() {
  skip_blanks();
  if (peek(0) == ',') {
    advance(1);
  } else {
    advance(line_end_length());
  }
}

std::string OpenFile::read_text_item() {
  skip_blanks();
  if (at_end()) RunError::raise(run_error::INPUT_PAST_END);
  std::string text;
  if (peek(0) == '"') {
    advance(1);
    while (peek(0) >= 0 && peek(0) != '"') {
      text += static_cast<char>(peek(0));
      advance(1);
    }
    if (peek(0) == '"') advance(1);
  } else {
    while (peek(0) >= 0 && peek(0) != ',' && line_end_length() == 0) {
      text += static_cast<char>(peek(0));
      advance(1);
    }
    text.erase(text.find_last_not_of(' ') + 1);
  }
  skip_item_end();
  return text;
}

double OpenFile::read_number_item() {
  skip_blanks();
  if (at_end()) RunError::raise(run_error::INPUT_PAST_END);
  std::string text;
  while (peek(0) >= 0 && peek(0) != ',' && peek(0) != ' ' && line_end_length() == 0) {
    text += static_cast<char>(peek(0));
    advance(1);
  }
  skip_item_end();
  return NumberText::parse(text);
}

void OpenFile::flush() {
  std::string_view rest = pending_;
  while (!rest.empty()) {
    const ssize_t written = ::write(fd_, rest.data(), rest.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      pending_.clear();
      RunError::raise(detail::transfer_error_number(error));
    }
    rest.remove_prefix(static_cast<std::size_t>(written));
    written_ += static_cast<off_t>(written);
  }
  pending_.clear();
}

void OpenFile::send(std::string_view bytes) {
  if (sink_) {
    sink_->write(bytes);
  } else if (fd_ >= 0) {
    pending_ += bytes;
    if (pending_.size() >= WRITE_CHUNK) flush();
  }
  // The null device takes the bytes and keeps nothing.
}

void OpenFile::print(const std::string& text) {
  if (device_ == Device::console) {
    TextConsole::print(text);
    return;
  }
  // What is sent is what feed returns, not the text itself, so that the column count and wrapping
  // stay in step with the output.
  send(column_.feed(text));
}

void OpenFile::new_line() {
  if (device_ == Device::console) {
    TextConsole::new_line();
    return;
  }
  send(column_.end_line());
}

void OpenFile::tab_to(int column) {
  if (column > LAST_TAB_COLUMN) RunError::raise(run_error::ILLEGAL_FUNCTION_CALL);
  const int target = column < 1 ? 1 : column;
  if (device_ == Device::console) {
    TextConsole::tab_to(target);
    return;
  }
  if (column_.column + 1 > target) new_line();
  print(std::string(static_cast<std::size_t>(target - 1 - column_.column), ' '));
}

std::optional<RunError> OpenFile::release(bool make_durable) {
  std::optional<RunError> failure;
  try {
    if (fd_ >= 0 && !pending_.empty()) flush();
  } catch (const RunError& error) {
    failure = error;
  }
  if (fd_ >= 0) {
    // What the file held beyond the new bytes goes, whether the writes succeeded or not: the file holds
    // exactly what was written, as if it had been emptied at the opening.
    if (cut_at_close_ && ::ftruncate(fd_, written_) != 0 && !failure) {
      failure = RunError{detail::transfer_error_number(errno), current_place()};
    }
    if (make_durable && !failure && ::fsync(fd_) != 0) {
      failure = RunError{detail::transfer_error_number(errno), current_place()};
    }
    if (::close(fd_) != 0 && errno != EINTR && !failure) {
      failure = RunError{detail::transfer_error_number(errno), current_place()};
    }
    fd_ = -1;
  }
  if (sink_) {
    std::unique_ptr<detail::PrinterSink> sink = std::move(sink_);
    try {
      sink->close();
    } catch (const RunError& error) {
      if (!failure) failure = error;
    }
  }
  return failure;
}

void OpenFile::discard_new_file() {
  // Empty for ordinary files and after a successful commit, which makes repeated calls harmless.
  if (new_file_.empty()) return;
  ::unlink(new_file_.c_str());
  new_file_.clear();
}

void OpenFile::finish() {
  // A device with neither a host file nor a printer job (the null device, the screen) holds nothing to
  // write or release.
  if (fd_ < 0 && !sink_) return;
  const std::optional<RunError> failure = release(false);
  discard_new_file();
  if (failure) throw *failure;
}

void OpenFile::commit() {
  // Only a replacing file pays for the sync; an ordinary one is closed just as finish does it.
  std::optional<RunError> failure = release(!new_file_.empty());
  if (!failure && !new_file_.empty()) {
    // Both names are in the same folder, so the rename swaps the file in one step: readers find
    // the old contents or the new, never a mixture.
    if (::rename(new_file_.c_str(), replaced_file_.c_str()) == 0) {
      new_file_.clear();
    } else {
      failure = RunError{detail::open_error_number(errno, false, replaced_file_), current_place()};
    }
  }
  discard_new_file();
  if (failure) throw *failure;
}

// Number n sits at index n - 1, and an empty pointer means that the number is free.
std::array<std::unique_ptr<OpenFile>, FILE_NUMBER_COUNT> open_files;

std::unique_ptr<OpenFile>& slot_of(int number) {
  if (number < 1 || number > FILE_NUMBER_COUNT) RunError::raise(run_error::BAD_FILE_NUMBER);
  return open_files[static_cast<std::size_t>(number - 1)];
}

OpenFile& open_file(int number, Mode mode) {
  std::unique_ptr<OpenFile>& slot = slot_of(number);
  if (!slot) RunError::raise(run_error::BAD_FILE_NUMBER);
  if (slot->mode() != mode) RunError::raise(run_error::BAD_FILE_MODE);
  return *slot;
}

// The slot for a new opening: a number in use raises 55.
std::unique_ptr<OpenFile>& free_slot(int number) {
  std::unique_ptr<OpenFile>& slot = slot_of(number);
  if (slot) RunError::raise(run_error::FILE_ALREADY_OPEN);
  return slot;
}

// A file open for output cannot be opened again, and a file open at all cannot be opened for output:
// the writer would empty or interleave what another number reads or writes.
void check_not_open_elsewhere(const struct stat& identity, Mode mode) {
  for (const auto& file : open_files) {
    if (file && file->is_same_file(identity) && (mode == Mode::output || file->mode() == Mode::output)) {
      RunError::raise(run_error::FILE_ALREADY_OPEN);
    }
  }
}

// Gives nothing for any failure of stat, not just for a missing file.
std::optional<struct stat> status_of(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return status;
}

// A file that nobody may write is read-only, to the superuser too, as a read-only file is on the
// programs' platform; a file that this run may not write is refused as the host refuses it.
void check_writable(const std::filesystem::path& path, const struct stat& existing) {
  if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
    RunError::raise(run_error::PATH_FILE_ACCESS_ERROR);
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
    RunError::raise(detail::open_error_number(errno, false, path));
}

// The file that a name leads to through symbolic links (the name itself when it is no link), also one
// that does not exist yet: a save replaces that file and leaves the links as they are.
std::filesystem::path link_target(std::filesystem::path path) {
  constexpr int MOST_LINKS = 40;  // as many as the host follows in one name
  for (int links = 0; links < MOST_LINKS; ++links) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(path, error);
    if (error) RunError::raise(run_error::PATH_FILE_ACCESS_ERROR);
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  RunError::raise(detail::open_error_number(ELOOP, false, path));
}

std::unique_ptr<OpenFile> open_host_file(const std::filesystem::path& path, Mode mode) {
  const bool for_input = mode == Mode::input;
  if (const auto existing = status_of(path)) {
    if (!S_ISREG(existing->st_mode)) RunError::raise(run_error::PATH_FILE_ACCESS_ERROR);
    check_not_open_elsewhere(*existing, mode);
    if (!for_input) check_writable(path, *existing);
  }
  // An output file is not emptied at the opening but cut to what was written when it closes: the same
  // bytes in the end, but a file system that sees a file emptied and written anew writes it through to
  // the disk at its closing, which makes a file rewritten for every number (a scratch file) slow.
  const int flags = for_input ? O_RDONLY | O_CLOEXEC | O_NONBLOCK : O_WRONLY | O_CREAT | O_CLOEXEC;
  int fd = -1;
  do {
    fd = ::open(path.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) RunError::raise(detail::open_error_number(errno, for_input, path));
  struct stat identity {};
  if (::fstat(fd, &identity) != 0 || !S_ISREG(identity.st_mode)) {
    ::close(fd);
    RunError::raise(run_error::PATH_FILE_ACCESS_ERROR);
  }
  if (for_input) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  auto file = std::make_unique<OpenFile>(mode, Device::none);
  file->attach_file(fd, identity);
  if (!for_input) file->cut_at_close();
  return file;
}

// The name of a new file beside the target, hidden from listings: ".", the target's name, the process
// and a count, ".new". The target's name is cut so that the whole stays within the length that the
// host allows a name in that folder, whatever the length of the target's name.
std::string new_file_name(const std::filesystem::path& target, unsigned count) {
  const std::string tail = "." + std::to_string(::getpid()) + "." + std::to_string(count) + ".new";
  const long host_limit = ::pathconf(target.parent_path().c_str(), _PC_NAME_MAX);
  constexpr std::size_t USUAL_LIMIT = 255;
  const std::size_t limit = host_limit > 0 ? static_cast<std::size_t>(host_limit) : USUAL_LIMIT;
  std::string name = target.filename().string();
  const std::size_t room = limit > tail.size() + 1 ? limit - tail.size() - 1 : 0;
  if (name.size() > room) {
    name.resize(room);
    // Not inside a character of several bytes.
    while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80) name.pop_back();
    if (!name.empty() && static_cast<unsigned char>(name.back()) >= 0xC0) name.pop_back();
  }
  return "." + name + tail;
}

// A new file beside the target, hidden from listings, that takes the target's place on commit; it
// gets the target's permissions when the target exists. The target is refused as opening it for output
// would refuse it; a link's target is the file replaced.
std::unique_ptr<OpenFile> open_replacing_file(const std::filesystem::path& named) {
  const std::filesystem::path target = link_target(named);
  const auto existing = status_of(target);
  if (existing) {
    if (!S_ISREG(existing->st_mode)) RunError::raise(run_error::PATH_FILE_ACCESS_ERROR);
    check_not_open_elsewhere(*existing, Mode::output);
    check_writable(target, *existing);
  }
  static unsigned new_file_counter = 0;
  std::filesystem::path new_file;
  int fd = -1;
  do {
    new_file = target.parent_path() / new_file_name(target, ++new_file_counter);
    fd = ::open(new_file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  } while (fd < 0 && (errno == EEXIST || errno == EINTR));
  if (fd < 0) RunError::raise(detail::open_error_number(errno, false, target));
  if (existing) ::fchmod(fd, existing->st_mode & 07777);
  struct stat identity {};
  ::fstat(fd, &identity);
  auto file = std::make_unique<OpenFile>(Mode::output, Device::none);
  file->attach_file(fd, identity);
  file->replace_on_commit(new_file, target);
  return file;
}

std::unique_ptr<OpenFile> open_named(const std::string& name, Mode mode, bool replacing = false) {
  const detail::ResolvedName resolved = detail::resolve_name(name);
  switch (resolved.device) {
    case Device::none:
      return replacing ? open_replacing_file(resolved.path) : open_host_file(resolved.path, mode);
    case Device::null:
    case Device::console:
      return std::make_unique<OpenFile>(mode, resolved.device);
    case Device::printer1:
    case Device::printer2:
    case Device::printer3: {
      if (mode == Mode::input) RunError::raise(run_error::BAD_FILE_MODE);
      auto file = std::make_unique<OpenFile>(mode, resolved.device);
      file->attach_printer(detail::printer_number(resolved.device));
      return file;
    }
  }
  RunError::raise(run_error::BAD_FILE_MODE);
}

// The quotes let read_text_item take commas and outer blanks back as part of the text. Each type
// that a FileItem can hold needs its own overload for visit.
std::string item_text(const FileItem& item) {
  struct {
    std::string operator()(const std::string& text) const { return "\"" + text + "\""; }
    std::string operator()(float value) const { return NumberText::write_form(value); }
    std::string operator()(double value) const { return NumberText::write_form(value); }
    std::string operator()(std::int32_t value) const { return NumberText::write_form(value); }
  } text_of;
  return std::visit(text_of, item);
}

// Closes every number; the first failure is raised once all are closed (when asked to).
void close_every_file(bool quietly) {
  std::optional<RunError> failure;
  for (auto& slot : open_files) {
    // Empties the slot first, so the number is free even when finish raises.
    std::unique_ptr<OpenFile> file = std::move(slot);
    if (!file) continue;
    try {
      file->finish();
    } catch (const RunError& error) {
      if (!failure) failure = error;
    }
  }
  try {
    // Follows the loop, when the printer files have closed their sinks.
    detail::end_printer_job(quietly, quietly);
  } catch (const RunError& error) {
    if (!failure) failure = error;
  }
  if (failure && !quietly) throw *failure;
}

}  // namespace

void TextFile::open_input(const std::string& name) {
  std::unique_ptr<OpenFile>& slot = free_slot(number_);
  slot = open_named(name, Mode::input);
}

void TextFile::open_output(const std::string& name) {
  // Claims the slot before opening, so a number in use raises 55 before any file is emptied. If
  // the opening raises, the slot stays free.
  std::unique_ptr<OpenFile>& slot = free_slot(number_);
  slot = open_named(name, Mode::output);
}

// Until commit_output the target keeps its old contents; close or close_all instead discards the
// new file.
void TextFile::open_output_replacing(const std::string& name) {
  std::unique_ptr<OpenFile>& slot = free_slot(number_);
  slot = open_named(name, Mode::output, true);
}

void TextFile::commit_output() {
  open_file(number_, Mode::output);  // not open: 52; open for input: 54
  // Taken out of the table before the commit, so the number is free afterwards even if that fails.
  std::unique_ptr<OpenFile> file = std::move(slot_of(number_));
  file->commit();
}

// A number that is not open is no error, but one outside 1 to 15 raises 52.
void TextFile::close() {
  std::unique_ptr<OpenFile> file = std::move(slot_of(number_));
  if (file) file->finish();
}

void TextFile::close_quietly() {
  if (number_ < 1 || number_ > FILE_NUMBER_COUNT) return;
  std::unique_ptr<OpenFile> file = std::move(open_files[static_cast<std::size_t>(number_ - 1)]);
  if (!file) return;
  try {
    file->finish();
  } catch (const RunError&) {
    // The handler that tidies up goes on; the bytes are lost as the failure already said.
  }
}

void TextFile::close_all() {
  close_every_file(false);
}

std::string TextFile::read_line() {
  return open_file(number_, Mode::input).read_line();
}

bool TextFile::at_end() {
  return open_file(number_, Mode::input).at_end();
}

std::string TextFile::read_text_item() {
  return open_file(number_, Mode::input).read_text_item();
}

double TextFile::read_number_item() {
  return open_file(number_, Mode::input).read_number_item();
}

// Joins the items with commas and no blanks, the form that the item readers split again. An empty
// list writes just a line end.
void TextFile::write_items(const std::vector<FileItem>& items) {
  OpenFile& file = open_file(number_, Mode::output);
  std::string line;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) line += ',';
    line += item_text(items[i]);
  }
  file.print(line);
  file.new_line();
}

void TextFile::print(const std::string& text) {
  open_file(number_, Mode::output).print(text);
}

void TextFile::tab_to(int column) {
  open_file(number_, Mode::output).tab_to(column);
}

void TextFile::new_line() {
  open_file(number_, Mode::output).new_line();
}

namespace detail {

// Drops failures instead of raising them; uncommitted replacements are discarded here too.
void close_all_files_quietly() {
  close_every_file(true);
}

// Compares identities and not names, so another spelling of an open file is found. A path that
// stat cannot reach counts as not open.
bool is_file_open(const std::filesystem::path& path) {
  const auto status = status_of(path);
  if (!status) return false;
  for (const auto& file : open_files) {
    if (file && file->is_same_file(*status)) return true;
  }
  return false;
}

}  // namespace detail

}  // namespace console
