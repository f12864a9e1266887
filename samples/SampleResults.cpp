// The results file beside a sample and the sample's summary.

#include <cstdio>
#include <sstream>

#include "platform/ReplacingFile.h"
#include "samples/Sample.h"

namespace {

constexpr int kLineWidth = 200;

}  // namespace

void Sample::AppendToResults(const std::string& text) {
    if (!resultsFileName_.empty()) {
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
        std::string error;
        if (!platform::AppendWhole(resultsFileName_, out, error)) Log(5, error);
    }
    Log(2, text);
}

void Sample::WriteSummary(const std::string& fileName) const {
    std::ostringstream text;
    text << "Имя входного файла: " << fileName_ << "\n";
    text << header_;
    text << "\nЯдро: " << (KernelLaw() != nullptr ? KernelLaw()->GetDescription(0) : std::string("нет")) << "\n";
    std::string error;
    if (!platform::AppendWhole(fileName, text.str(), error)) Log(5, error);
}
