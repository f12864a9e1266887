/*
 * Turns tables into the XML form that QuantilesTablesManager reads and saves it to a file. The
 * text is built in memory as a TinyXML tree, one criterion element per name and one table element
 * per number of samples, and then printed. Saving starts only once the text is complete, and
 * success is what the file's Commit reports.
 */
#include "criteria/framework/QuantilesTablesWriter.h"

#include <tinyxml.h>

#include <cstdio>
#include <type_traits>

#include "core/TextUtils.h"
#include "platform/ReplacingFile.h"
#include "platform/TextEncoding.h"

namespace {

// Sizes 10 and 20 become "10 20", one space between numbers as ParseVolumeList expects.
template <typename Number>
std::string JoinNumbers(const std::vector<Number>& values) {
    // No separator after the last number: the reader would take it for an
    // empty field.
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i != 0) text += ' ';
        if constexpr (std::is_floating_point_v<Number>)
            text += ToExactString(values[i], 17);
        else
            text += ToString(static_cast<long long>(values[i]));
    }
    return text;
}

}  // namespace

std::string QuantilesTablesToText(const std::vector<NamedQuantilesTable>& tables, const QuantilesRowNote& note) {
    TiXmlDocument document;
    // Names are code page 1251; the declaration keeps the reader from taking
    // their bytes for UTF-8.
    document.LinkEndChild(new TiXmlDeclaration("1.0", "windows-1251", ""));
    for (const auto& [name, table] : tables) {
        auto* criterion = new TiXmlElement("criterion");
        criterion->SetAttribute("name", name);
        // The document owns linked elements and frees them with itself, so nothing is deleted
        // here.
        document.LinkEndChild(criterion);
        // A null table still leaves an empty criterion element, which loads as a named table
        // without rows.
        if (table == nullptr) continue;
        for (const auto& [k, levels] : table->AllLevels()) {
            auto* element = new TiXmlElement("table");
            element->SetAttribute("volumes_count", k);
            element->SetAttribute("probabilities", JoinNumbers(levels));
            for (const auto& [sizes, points] : table->AllRows()) {
                // AllRows mixes all numbers of samples, so each pass picks its own. Rows of
                // another length than the levels are left out because the reader refuses a file
                // containing one.
                if (sizes.size() != static_cast<std::size_t>(k) || points.size() != levels.size()) continue;
                if (note) {
                    // "--" may not stand inside a comment.
                    std::string text = note(name, sizes);
                    // Searches again after each replacement, so a run of dashes is broken up
                    // completely: "---" becomes "- -".
                    for (std::size_t at; (at = text.find("--")) != std::string::npos;) text.replace(at, 2, "- ");
                    if (!text.empty()) {
                        auto* comment = new TiXmlComment;
                        // The added spaces also keep a dash at the end of the note away from the
                        // closing mark of the comment.
                        comment->SetValue(" " + text + " ");
                        // Linked before its row, so the note stands above it; the reader steps
                        // over comments.
                        element->LinkEndChild(comment);
                    }
                }
                auto* row = new TiXmlElement("row");
                row->SetAttribute("volumes", JoinNumbers(sizes));
                row->SetAttribute("data", JoinNumbers(points));
                element->LinkEndChild(row);
            }
            criterion->LinkEndChild(element);
        }
    }
    TiXmlPrinter printer;
    document.Accept(&printer);
    return printer.Str();
}

bool WriteQuantilesTablesFile(const std::string& path, const std::vector<NamedQuantilesTable>& tables,
                              const QuantilesRowNote& note) {
    const std::string text = QuantilesTablesToText(tables, note);
    platform::ReplacingFile file(path);
    file.Write(text);
    return file.Commit();
}
