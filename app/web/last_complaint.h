#pragma once
// Passes everything written to a stream on unchanged and keeps the last complete line that
// starts with a given prefix: the page shows what the game last complained of ("juicemaker:
// --rounds must be from 1 to 100000") when a run ends in an error, as the command line's
// error stream would have said it.
#include <streambuf>
#include <string>
#include <utility>

namespace app {

class LastComplaint : public std::streambuf {
  public:
    LastComplaint(std::streambuf* target, std::string prefix)
        : target_(target), prefix_(std::move(prefix)) {}

    // The last such line, without the prefix; empty when there was none.
    const std::string& last() const { return last_; }

  protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        take(traits_type::to_char_type(c));
        return target_->sputc(traits_type::to_char_type(c));
    }

    std::streamsize xsputn(const char* s, std::streamsize n) override {
        for (std::streamsize i = 0; i < n; ++i) take(s[i]);
        return target_->sputn(s, n);
    }

    int sync() override { return target_->pubsync(); }

  private:
    void take(char c) {
        if (c != '\n') {
            // A line longer than any message of ours is not one of them.
            if (line_.size() < 4096) line_ += c;
            return;
        }
        if (line_.compare(0, prefix_.size(), prefix_) == 0) last_ = line_.substr(prefix_.size());
        line_.clear();
    }

    std::streambuf* target_;
    std::string prefix_;
    std::string line_;
    std::string last_;
};

}  // namespace app
