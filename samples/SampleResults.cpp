// The results file beside a sample and the sample's summary.

#include <cstdio>
#include <sstream>

#include "platform/TextEncoding.h"
#include "samples/Sample.h"

namespace {

constexpr int kLineWidth = 200;

}  // namespace

void Sample::AppendToResults(const std::string& text) {
    std::FILE* file = resultsFileName_.empty() ? nullptr : platform::OpenFile(resultsFileName_, "a");
    if (file != nullptr) {
        // A break goes after the blank before a word that would pass the
        // width, and after the 201st character of a longer run; the text's
        // own line breaks count as characters.
        const std::size_t length = text.size();
        std::string out;
        out.reserve(length + length / kLineWidth + 2);
        int column = 0;
        for (std::size_t i = 0; i < length; ++i) {
            const char c = text[i];
            out += c;
            ++column;
            if (column > kLineWidth) {
                out += '\n';
                column = 0;
            } else if (c == ' ') {
                std::size_t word = 0;
                while (i + 1 + word < length && text[i + 1 + word] != ' ') ++word;
                if (column + static_cast<long long>(word) > kLineWidth) {
                    out += '\n';
                    column = 0;
                }
            }
        }
        out += '\n';
        std::fwrite(out.data(), 1, out.size(), file);
        std::fclose(file);
    }
    Log(2, text);
}

void Sample::WriteSummary(const std::string& fileName) const {
    std::FILE* file = platform::OpenFile(fileName, "a");
    if (file == nullptr) return;
    std::ostringstream text;
    text << "Имя входного файла: " << fileName_ << "\n";
    text << header_;
    text << "\nЯдро: " << (KernelLaw() != nullptr ? KernelLaw()->GetDescription(0) : std::string("нет")) << "\n";
    const std::string out = text.str();
    std::fwrite(out.data(), 1, out.size(), file);
    std::fclose(file);
}
