// Turns the keyboard table (one tab-separated row per key and modifier:
// key, modifier, scan, char, notes) into rows of C++ that BiosKeyboard
// compiles in. A malformed row stops the build, naming the line, so the
// program can never run with a table that differs from the file.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) fields.push_back(field);
    return fields;
}

bool IsKeyName(const std::string& name)
{
    if (name.empty()) return false;
    for (const char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

// A code is a decimal byte; anything else is refused rather than guessed at.
bool ParseByte(const std::string& text, int& value)
{
    if (text.empty() || text.size() > 3) return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value <= 255;
}

const char* ModifierName(const std::string& modifier)
{
    if (modifier == "none") return "KeyModifier::none";
    if (modifier == "shift") return "KeyModifier::shift";
    if (modifier == "ctrl") return "KeyModifier::ctrl";
    if (modifier == "alt") return "KeyModifier::alt";
    return nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " TABLE.tsv OUTPUT.inc\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }

    std::ostringstream out;
    out << "// Made from bios-keys.tsv at build time; change the table, not this file.\n";
    std::set<std::pair<std::string, std::string>> seen;
    std::string line;
    int number = 0;
    int rows = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const auto fields = SplitTabs(line);
        const auto fail = [&](const std::string& problem) {
            std::cerr << argv[1] << ":" << number << ": " << problem << "\n";
            return 1;
        };
        if (fields.size() < 4) return fail("expected key, modifier, scan and char");
        if (number == 1 && fields[0] == "key") continue;
        if (!IsKeyName(fields[0])) return fail("bad key name '" + fields[0] + "'");
        const char* modifier = ModifierName(fields[1]);
        if (modifier == nullptr) return fail("bad modifier '" + fields[1] + "'");
        if (!seen.insert({fields[0], fields[1]}).second) return fail("the same key and modifier twice");
        if (fields[2] == "-" && fields[3] == "-") {
            out << "{\"" << fields[0] << "\", " << modifier << ", false, 0, 0},\n";
        } else {
            int scan = 0;
            int character = 0;
            if (!ParseByte(fields[2], scan) || !ParseByte(fields[3], character)) {
                return fail("scan and char must both be bytes, or both '-'");
            }
            out << "{\"" << fields[0] << "\", " << modifier << ", true, " << scan << ", " << character
                << "},\n";
        }
        ++rows;
    }
    if (rows == 0) {
        std::cerr << argv[1] << ": no rows\n";
        return 1;
    }

    // Written only when complete, so an interrupted run leaves no half table.
    const std::string temporary = std::string(argv[2]) + ".part";
    {
        std::ofstream file(temporary);
        file << out.str();
        if (!file) {
            std::cerr << temporary << ": cannot be written\n";
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), argv[2]) != 0) {
        std::cerr << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
