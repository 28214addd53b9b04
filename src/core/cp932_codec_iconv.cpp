/*
 * Converts text between UTF-8 and CP932 through iconv, with one descriptor per direction held
 * thread_local inside encode and decode. Each call resets that descriptor, converts through a
 * fixed stack buffer and appends to `out`. On success the input view is left empty. On failure the
 * view is left at the first byte not converted, and what converted before it is already in `out`.
 */
#include "core/cp932_codec.h"

#include <cerrno>
#include <iconv.h>

namespace kakutei::cp932_codec {
namespace {

// iconv_open loads a conversion module; one descriptor per direction and thread serves the whole run (a
// descriptor keeps state between calls, so two threads must never share one).
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Converter() {
        if (handle_ != reinterpret_cast<iconv_t>(-1))
            iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool convert(std::string_view& in, std::string& out) {
        // A descriptor that iconv_open could not make gives false at once, with `in` and `out`
        // untouched.
        if (handle_ == reinterpret_cast<iconv_t>(-1))
            return false;
        // Resets the shift state, so a conversion cut short by an earlier error does not carry
        // over into this one.
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char buffer[1024];
        while (srcLeft > 0) {
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            // Converts until the input is used up or iconv stops on an error; each round starts
            // with an empty buffer.
            const std::size_t result = iconv(handle_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            // E2BIG only means the buffer filled: its bytes are already appended and the loop goes
            // round again. Any other error ends the conversion.
            if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
                in = std::string_view(src, srcLeft);
                return false;
            }
        }
        in = {};
        return true;
    }

private:
    iconv_t handle_;
};

} // namespace

bool encode(std::string_view& utf8, std::string& out) {
    thread_local Converter converter("CP932", "UTF-8");
    return converter.convert(utf8, out);
}

bool decode(std::string_view& cp932, std::string& out) {
    thread_local Converter converter("UTF-8", "CP932");
    return converter.convert(cp932, out);
}

} // namespace kakutei::cp932_codec
