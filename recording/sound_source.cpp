#include "recording/sound_source.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace recording {

namespace {

// libsndfile's own name of a major format or subtype, without its gloss:
// "FLAC (Free Lossless Audio Codec)" gives "FLAC".
std::string FormatInfoName(int format, bool major) {
  SF_FORMAT_INFO info{};
  info.format = format;
  if (sf_command(nullptr, SFC_GET_FORMAT_INFO, &info, sizeof info) != 0 || info.name == nullptr)
    return major ? "unnamed format" : "unnamed encoding";
  const std::string name = info.name;
  return major ? name.substr(0, name.find(" (")) : name;
}

Container ContainerOf(int major) {
  switch (major) {
    case SF_FORMAT_WAV:
    case SF_FORMAT_WAVEX:
    case SF_FORMAT_RF64: return Container::kRiff;
    case SF_FORMAT_W64: return Container::kW64;
    case SF_FORMAT_AIFF: return Container::kAiff;
    case SF_FORMAT_OGG: return Container::kOgg;
    case SF_FORMAT_MPEG: return Container::kMpeg;
    default: return Container::kOther;
  }
}

bool HoldsSixteenBits(int subtype) {
  return subtype == SF_FORMAT_PCM_S8 || subtype == SF_FORMAT_PCM_U8 || subtype == SF_FORMAT_PCM_16;
}

// libsndfile's texts of its decoders' failures start so.
std::string Tidy(std::string reason) {
  const std::string prefix = "Error : ";
  if (reason.compare(0, prefix.size(), prefix) == 0) reason.erase(0, prefix.size());
  return reason;
}

}  // namespace

// libsndfile reads the input through these, with the position kept here.
struct PlatformIo {
  static SoundSource& Of(void* user) { return *static_cast<SoundSource*>(user); }
  static sf_count_t Length(void* user) { return static_cast<sf_count_t>(Of(user).size_); }
  static sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    SoundSource& s = Of(user);
    const sf_count_t base = whence == SEEK_CUR   ? static_cast<sf_count_t>(s.position_)
                            : whence == SEEK_END ? static_cast<sf_count_t>(s.size_)
                                                 : 0;
    if (base + offset < 0) return -1;
    s.position_ = static_cast<uint64_t>(base + offset);
    return base + offset;
  }
  static sf_count_t Read(void* buffer, sf_count_t count, void* user) {
    SoundSource& s = Of(user);
    size_t delivered = 0;
    if (!s.ReadAt(s.position_, buffer, static_cast<size_t>(count), delivered)) return 0;
    s.position_ += delivered;
    return static_cast<sf_count_t>(delivered);
  }
  static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
  static sf_count_t Tell(void* user) { return static_cast<sf_count_t>(Of(user).position_); }
};

namespace {
SF_VIRTUAL_IO kPlatformIo = {PlatformIo::Length, PlatformIo::Seek, PlatformIo::Read,
                             PlatformIo::Write, PlatformIo::Tell};
}  // namespace

SoundSource::~SoundSource() {
  if (sound_ != nullptr) sf_close(sound_);
}

bool SoundSource::Open(const std::string& path, std::string& reason) {
  if (!file_.OpenRead(path) || !file_.Size(size_)) {
    reason = "cannot open: " + file_.ErrorText();
    return false;
  }
  return OpenDecoder(reason);
}

bool SoundSource::OpenBytes(const void* bytes, size_t size, std::string& reason) {
  memory_ = static_cast<const uint8_t*>(bytes);
  size_ = size;
  return OpenDecoder(reason);
}

bool SoundSource::OpenFile(platform::RawFile file, std::string& reason) {
  file_ = std::move(file);
  if (!file_.Size(size_)) {
    reason = "cannot read: " + file_.ErrorText();
    return false;
  }
  return OpenDecoder(reason);
}

bool SoundSource::ReadAt(uint64_t offset, void* buffer, size_t count, size_t& delivered) {
  if (memory_ == nullptr) return file_.ReadAt(offset, buffer, count, delivered);
  const uint64_t left = offset < size_ ? size_ - offset : 0;
  delivered = static_cast<size_t>(std::min<uint64_t>(count, left));
  if (delivered > 0) std::memcpy(buffer, memory_ + offset, delivered);
  return true;
}

bool SoundSource::OpenDecoder(std::string& reason) {
  SF_INFO info{};
  std::string refusal;
  {
    // libsndfile keeps why an open failed in one variable of its own, which
    // every open sets: recordings opened side by side take turns, so that
    // each reads its own reason.
    static std::mutex open_turn;
    const std::lock_guard<std::mutex> turn(open_turn);
    sound_ = sf_open_virtual(&kPlatformIo, SFM_READ, &info, this);
    if (sound_ == nullptr) refusal = sf_strerror(nullptr);
  }
  if (sound_ == nullptr) {
    reason = file_.Failed() ? "cannot read: " + file_.ErrorText()
                            : "not a recording libsndfile can decode: " + Tidy(refusal);
    return false;
  }
  const int major = info.format & SF_FORMAT_TYPEMASK, subtype = info.format & SF_FORMAT_SUBMASK;
  format_ = {FormatInfoName(major, true) + " " + FormatInfoName(subtype, false), info.samplerate,
             info.channels, HoldsSixteenBits(subtype)};
  declared_frames_ = info.frames;
  container_ = ContainerOf(major);
  return true;
}

size_t SoundSource::Read(double* interleaved, size_t frames) {
  const sf_count_t got = sf_readf_double(sound_, interleaved, static_cast<sf_count_t>(frames));
  if (got <= 0) return 0;
  delivered_ += got;
  return static_cast<size_t>(got);
}

bool SoundSource::DecodedWhole(std::string& reason) const {
  if (file_.Failed()) {
    reason = "cannot read: " + file_.ErrorText();
    return false;
  }
  if (sf_error(sound_) != SF_ERR_NO_ERROR) {
    reason = "cannot decode: " + Tidy(sf_strerror(sound_));
    return false;
  }
  return true;
}

std::optional<std::string> SoundSource::CutShort() {
  const ReadBytesAt read = [this](uint64_t offset, uint8_t* buffer, size_t count) {
    size_t delivered = 0;
    return ReadAt(offset, buffer, count, delivered) ? delivered : 0;
  };
  const std::string delivered = std::to_string(delivered_);
  if (const auto where = StreamCutShort(container_, read, size_))
    return "cut short: it ends after " + delivered + " frames, " + *where;
  // The container's own count where it has one: a decoder takes a data size
  // beyond the file's end as the file's end. An MPEG stream without a frame
  // index declares a length estimated from its size; mpg123 itself takes a
  // miss of more than 1% as a damaged stream.
  const std::optional<uint64_t> container = DeclaredFrames(container_, read, size_);
  const int64_t declared = container ? static_cast<int64_t>(*container) : declared_frames();
  const int64_t least = container_ == Container::kMpeg ? declared - declared / 100 : declared;
  if (declared > 0 && delivered_ < least)
    return "cut short: it ends after " + delivered + " of its " + std::to_string(declared) + " frames";
  return std::nullopt;
}

}  // namespace recording
