/*
 * Reads the simulation rules, and carries finished entries to text and back in two forms: a
 * four-line record for one entry and an XML table for many. Both table writers go through
 * Document, differing only in the root name and in how a criterion becomes an element name.
 * Document sorts first and then builds the tree in one pass, writing each entry's figures into the
 * comment before it. ReadCompositeDocument recovers them with ReadNote, so the wording of that
 * comment is a format both sides must keep. The readers fill local values and hand them over only
 * on success, whereas ReadCompositeRules fills its result line by line.
 */
#include "tools/tables/CompositeLaws.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <tuple>

#include "core/TextUtils.h"
#include "criteria/framework/CompositeLimitingLaw.h"
#include "distributions/Distribution.h"
#include "distributions/LawText.h"

namespace tables {

// `form` is an index into `forms`, not a value, and must be below EntryCount(). Without forms it
// is ignored and the text returned as it stands. With forms 0.5 and 2, index 1 puts 2 at every
// "{form}".
std::string CompositeLaw::EntryText(std::size_t form) const {
    if (forms.empty()) return text;
    std::string t = text;
    const std::string value = ToExactString(forms[form], 17);
    // The 6 is the length of "{form}". Each search starts again from the front and ends because
    // the number put in never contains the placeholder.
    for (std::size_t at; (at = t.find("{form}")) != std::string::npos;) t.replace(at, 6, value);
    return t;
}

// Adds to what `rules` already holds: a repeated "size" or "replications" replaces the earlier
// value, while "criteria" and "law" lines accumulate. After a failure the lines before the bad one
// remain in `rules`.
bool ReadCompositeRules(const std::string& text, CompositeRules& rules, std::string& message) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Returns false so that a caller can report and leave in one statement. It sees `number` by
    // reference and so names the line being read.
    auto bad = [&](const std::string& what) {
        message = "line " + std::to_string(number) + ": " + what;
        return false;
    };
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // the line in the file.
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) continue;
        if (word == "size" || word == "replications") {
            long value = 0;
            // The range is checked while the value is still a long; the upper limit fits an int,
            // so the cast below loses nothing.
            if (!(words >> value) || value < 10 || value > 100000000) return bad("cannot read the " + word);
            (word == "size" ? rules.size : rules.replications) = static_cast<int>(value);
        } else if (word == "criteria") {
            while (words >> word) rules.criteria.push_back(word);
        } else if (word == "law") {
            CompositeLaw law;
            // One word is taken, so a law text in the rules cannot contain spaces.
            if (!(words >> law.text)) return bad("no law text");
            if (words >> word) {
                if (word != "forms") return bad("cannot read \"" + word + "\"");
                double form;
                while (words >> form) law.forms.push_back(form);
                // The loop above stops at the end of the line or at a word that is no number, and
                // only the first sets eof: "forms 1 2" passes, "forms 1 x" does not.
                if (!words.eof() || law.forms.empty()) return bad("cannot read the forms");
            }
            // True when just one of the two is there. A placeholder without values would stay in
            // the text, and values without a placeholder would give identical entries.
            if ((law.text.find("{form}") != std::string::npos) != !law.forms.empty())
                return bad("\"{form}\" and \"forms\" go together");
            // Every entry is parsed here, though the result is dropped, so that a bad law is
            // reported with its line number. Without forms this runs once, on the plain text.
            for (std::size_t f = 0; f < law.EntryCount(); ++f) {
                const std::unique_ptr<Distribution> d(ParseDistribution(law.EntryText(f), nullptr));
                double formValue = 0;
                if (d == nullptr) return bad("cannot read the law \"" + law.EntryText(f) + "\"");
                if (*CompositeLawKey(*d, formValue) == '\0') return bad("nothing estimated in \"" + law.text + "\"");
            }
            rules.laws.push_back(law);
        } else {
            return bad("cannot read \"" + word + "\"");
        }
    }
    return true;
}

// The order of the numbers must match the extraction in ReadStoredEntryText. The fields are split
// by line, so the criterion, law and fit text must not contain a line break.
std::string StoredEntryText(const CompositeEntry& e) {
    return e.criterion + "\n" + e.law + "\n" + std::to_string(e.hasForm) + " " + std::to_string(e.seed) + " " +
           std::to_string(e.replications) + " " + std::to_string(e.size) + " " + std::to_string(e.failures) + " " +
           ToExactString(e.fit.andersonDarling, 17) + " " + ToExactString(e.fit.kolmogorov, 17) + "\n" +
           e.fit.text + "\n";
}

namespace {

bool ParseableLaw(const std::string& text) { return std::unique_ptr<Distribution>(ParseDistribution(text, nullptr)) != nullptr; }

}  // namespace

// `entry` is changed only when everything has been read and the fitted law parses. The simulated
// law in the second line is not parsed here; Document does that and reports it.
bool ReadStoredEntryText(const std::string& text, CompositeEntry& entry) {
    std::istringstream in(text);
    CompositeEntry e;
    std::string numbers;
    if (!std::getline(in, e.criterion) || !std::getline(in, e.law) || !std::getline(in, numbers) ||
        !std::getline(in, e.fit.text))
        return false;
    std::istringstream n(numbers);
    if (!(n >> e.hasForm >> e.seed >> e.replications >> e.size >> e.failures >> e.fit.andersonDarling >>
          e.fit.kolmogorov))
        return false;
    const std::unique_ptr<Distribution> law(ParseDistribution(e.fit.text, nullptr));
    if (law == nullptr || e.criterion.empty() || e.replications <= 0) return false;
    entry = e;
    return true;
}

namespace {

// The table's tree: root, then an element per criterion (named by
// `element`; entries whose criterion it names "" are left out), "OMP", the
// law, and the key, each entry after a comment with its seed, replications,
// size and fit. Entries sorted, so the text does not depend on the order
// they were made in.
bool Document(const std::vector<CompositeEntry>& entries, const char* rootName,
              const std::function<std::string(const std::string&)>& element, std::string& text,
              std::string& message) {
    // The sort key of an entry beside a pointer to it. The pointer refers into the caller's
    // vector, which must stay unchanged until the tree is built.
    struct Placed {
        std::string criterion, lawElement, key;
        double form;
        const CompositeEntry* entry;
    };
    std::vector<Placed> placed;
    for (const CompositeEntry& e : entries) {
        // Decided before the law is parsed, so an unreadable law under a criterion that is left
        // out does not fail the document.
        const std::string criterion = element(e.criterion);
        if (criterion.empty()) continue;
        const std::unique_ptr<Distribution> law(ParseDistribution(e.law, nullptr));
        if (law == nullptr) {
            message = "cannot read the law \"" + e.law + "\"";
            return false;
        }
        double form = 0;
        const std::string key = CompositeLawKey(*law, form);
        placed.push_back({criterion, CompositeLawElementName(*law), key, form, &e});
    }
    // Brings entries of one criterion, and within it of one law element, next to each other, which
    // the single pass below relies on. The form is compared as a number, so 2 comes before 10.
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return std::tie(a.criterion, a.lawElement, a.key, a.form) < std::tie(b.criterion, b.lawElement, b.key, b.form);
    });
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "windows-1251", ""));
    auto* root = new TiXmlElement(rootName);
    // The document owns what is linked into it, directly or through a child, so none of these
    // nodes is deleted here.
    document.LinkEndChild(root);
    TiXmlElement *criterion = nullptr, *lawElement = nullptr;
    for (const Placed& p : placed) {
        const CompositeEntry& e = *p.entry;
        // A changed name opens a new element. Clearing `lawElement` matters when the next
        // criterion begins with the same law: without it the entries would go on under the
        // previous criterion.
        if (criterion == nullptr || criterion->ValueStr() != p.criterion) {
            criterion = new TiXmlElement(p.criterion);
            root->LinkEndChild(criterion);
            auto* method = new TiXmlElement("OMP");
            criterion->LinkEndChild(method);
            lawElement = nullptr;
        }
        TiXmlElement* method = criterion->FirstChildElement("OMP");
        if (lawElement == nullptr || lawElement->ValueStr() != p.lawElement) {
            lawElement = new TiXmlElement(p.lawElement);
            method->LinkEndChild(lawElement);
        }
        char fit[96];
        // Three digits are kept, so the fit figures read back from a table are rounded: 0.43218
        // returns as 0.432.
        std::snprintf(fit, sizeof fit, "A2 = %.3g, D = %.3g", e.fit.andersonDarling, e.fit.kolmogorov);
        std::string note = e.law + ": seed " + std::to_string(e.seed) + ", " + std::to_string(e.replications) +
                           " samples of " + std::to_string(e.size);
        // Left out when zero; ReadNote takes its absence as no failures.
        if (e.failures > 0) note += ", " + std::to_string(e.failures) + " failed";
        note += std::string(", fit ") + fit;
        // "--" may not stand inside a comment.
        for (std::size_t at; (at = note.find("--")) != std::string::npos;) note.replace(at, 2, "- ");
        auto* comment = new TiXmlComment;
        comment->SetValue(" " + note + " ");
        // The comment must come directly before its entry, since ReadCompositeDocument pairs them
        // by order.
        lawElement->LinkEndChild(comment);
        auto* entry = new TiXmlElement(p.key);
        if (e.hasForm) entry->SetAttribute("Form", ToExactString(p.form, 17));
        entry->LinkEndChild(new TiXmlText(e.fit.text));
        lawElement->LinkEndChild(entry);
    }
    TiXmlPrinter printer;
    document.Accept(&printer);
    text = printer.Str();
    return true;
}

// An entry's comment read back: the law, seed, replications, size,
// failures and fit figures.
bool ReadNote(const std::string& note, CompositeEntry& e) {
    // The last occurrence separates the law from the figures, whatever the law text holds. Adding
    // 2 below skips ": ", so `rest` begins with "seed".
    const std::size_t at = note.rfind(": seed ");
    if (at == std::string::npos) return false;
    std::size_t begin = 0;
    while (begin < at && note[begin] == ' ') ++begin;
    e.law = note.substr(begin, at - begin);
    const std::string rest = note.substr(at + 2);
    unsigned long seed = 0;
    int consumed = 0;
    // %n stores how many characters were read and is not counted in the result, so 3 means a full
    // match. From "seed 7, 20000 samples of 1000, 3 failed, fit ..." it gives 29, and `tail`
    // begins at ", 3 failed".
    if (std::sscanf(rest.c_str(), "seed %lu, %d samples of %d%n", &seed, &e.replications, &e.size, &consumed) != 3)
        return false;
    e.seed = static_cast<std::uint32_t>(seed);
    std::string tail = rest.substr(static_cast<std::size_t>(consumed));
    e.failures = 0;
    // Cuts the optional part off, the 7 being the length of " failed", so that `tail` begins with
    // ", fit" in both cases.
    if (std::sscanf(tail.c_str(), ", %d failed", &e.failures) == 1) tail = tail.substr(tail.find(" failed") + 7);
    return std::sscanf(tail.c_str(), ", fit A2 = %lf, D = %lf", &e.fit.andersonDarling, &e.fit.kolmogorov) == 2;
}

}  // namespace

// The criterion's name serves as the element name unchanged, which is what lets
// ReadCompositeDocument recover it.
bool CompositeDocument(std::vector<CompositeEntry> entries, std::string& text, std::string& message) {
    return Document(entries, "NPCD", [](const std::string& criterion) { return criterion; }, text, message);
}

// The empty result is the signal by which Document leaves a criterion out.
const char* EngineStatisticElement(const std::string& criterion) {
    if (criterion == "Criterion_GoodnessOfFitKolmogorov") return "Kolm";
    if (criterion == "Criterion_GoodnessOfFitSmirnov") return "Smirn";
    if (criterion == "Criterion_GoodnessOfFitOmegaSmall") return "KramMisSmir";
    if (criterion == "Criterion_GoodnessOfFitOmegaBig") return "AndrDarl";
    return "";
}

bool EngineCompositeDocument(const std::vector<CompositeEntry>& entries, std::string& text, std::string& message) {
    return Document(entries, "NPCS", [](const std::string& criterion) { return EngineStatisticElement(criterion); },
                    text, message);
}

bool ReadCompositeDocument(const std::string& text, std::vector<CompositeEntry>& entries, std::string& message) {
    TiXmlDocument document;
    // The legacy encoding takes the bytes as they stand instead of as UTF-8, in keeping with the
    // single-byte encoding Document declares.
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    const TiXmlElement* root = document.RootElement();
    if (document.Error() || root == nullptr) {
        message = "not a table";
        return false;
    }
    std::vector<CompositeEntry> read;
    for (const TiXmlElement* criterion = root->FirstChildElement(); criterion != nullptr;
         criterion = criterion->NextSiblingElement()) {
        const TiXmlElement* method = criterion->FirstChildElement("OMP");
        if (method == nullptr) continue;
        for (const TiXmlElement* law = method->FirstChildElement(); law != nullptr; law = law->NextSiblingElement()) {
            // Holds the latest comment until an entry uses it. It is cleared after each entry, so
            // one without its own comment is refused instead of taking its neighbour's figures.
            const TiXmlComment* note = nullptr;
            for (const TiXmlNode* node = law->FirstChild(); node != nullptr; node = node->NextSibling()) {
                if (node->ToComment() != nullptr) {
                    note = node->ToComment();
                    continue;
                }
                const TiXmlElement* entry = node->ToElement();
                if (entry == nullptr) continue;
                CompositeEntry e;
                e.criterion = criterion->ValueStr();
                // Only the presence of the attribute is kept; Document works the value out again
                // from the law text.
                e.hasForm = entry->Attribute("Form") != nullptr;
                e.fit.text = entry->GetText() != nullptr ? entry->GetText() : "";
                if (note == nullptr || !ReadNote(note->ValueStr(), e) || !ParseableLaw(e.fit.text)) {
                    message = "entry " + e.criterion + " " + law->ValueStr() + " " + entry->ValueStr() +
                              ": cannot be read";
                    return false;
                }
                read.push_back(e);
                note = nullptr;
            }
        }
    }
    // Reached only when every entry could be read, so a failure leaves the caller's entries as
    // they were.
    entries = std::move(read);
    return true;
}

}  // namespace tables
