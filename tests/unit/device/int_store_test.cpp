/*
 * Checks a store of named integers kept in a JSON file: what it reads, what it writes and what it
 * says in the log when either goes wrong. Most tests write a file by hand, point a store and a
 * fresh log at it, then compare the values, the bytes on disk and the logged lines. A second store
 * on the same path plays the next run, since it can know just what reached the file. The parse
 * tests skip the disk and look at how text splits into good values, damaged keys and broken
 * stretches. The last tests cover choosing the folder and having none.
 */
#include "platform/device/int_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/device/data_folder.h"
#include "tests/unit/device/int_store_fixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using int_store_test::asPlainUser;
using int_store_test::IntStoreTest;

// Neither data nor juicemaker exists beforehand, so the first save also has to create both
// folders.
TEST_F(IntStoreTest, ValuesSurviveIntoTheNextRunInANewFolder) {
    const fs::path file = dir_ / "data" / "juicemaker" / "prefs.json";
    Log log;
    {
        // The inner scope ends this store before the next one opens, so the values read afterwards
        // come from the file and not from memory.
        IntStore store(file, log);
        std::vector<std::pair<std::string, int>> traced;
        // The hook must fire once for each set, in call order and with the new value. The vector
        // would show a missing, doubled or swapped call.
        store.onSet = [&](const std::string& key, int value) { traced.emplace_back(key, value); };
        EXPECT_TRUE(store.set("privacy", 1));
        EXPECT_TRUE(store.set("volume", -7));
        EXPECT_EQ(store.get("privacy"), 1);
        EXPECT_EQ(traced,
                  (std::vector<std::pair<std::string, int>>{{"privacy", 1}, {"volume", -7}}));
    }
    IntStore nextRun(file, log);
    EXPECT_EQ(nextRun.get("privacy"), 1);
    EXPECT_EQ(nextRun.getOr("volume", 0), -7);
    // Both sides are parsed before comparing, so the layout and key order of the saved text are
    // free to change.
    EXPECT_EQ(nlohmann::json::parse(readFile(file)),
              nlohmann::json::parse(R"({"privacy": 1, "volume": -7})"));
    // The file is alone in its folder, so the save left no temporary file beside it.
    EXPECT_EQ(entries(file.parent_path()), std::vector<std::string>{"prefs.json"});
    EXPECT_TRUE(log.lines().empty());
}

// A missing file is told apart from an empty one: this case logs nothing, while the empty file in
// the next test is reported as corrupt.
TEST_F(IntStoreTest, MissingFileIsNoValueAndNothingToReport) {
    Log log;
    IntStore store(dir_ / "prefs.json", log);
    EXPECT_EQ(store.get("privacy"), std::nullopt);
    EXPECT_EQ(store.getOr("privacy", 0), 0);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(fs::exists(dir_ / "prefs.json"));  // reading never creates the file
}

TEST_F(IntStoreTest, DamagedFileReadsAsNoValueAndIsReportedOnce) {
    // The reason must appear in the one logged line. The last field is what the store still gives
    // for privacy; where a case leaves it out, that value is lost and get returns nullopt.
    struct Case {
        const char* what;
        std::string bytes;
        std::string reason;
        std::optional<int> privacy = std::nullopt;
    };
    // Damage costs the value it touches, and a readable privacy beside it survives. Bytes are
    // counted from 1: in {"music": NaN the brace is byte 1, the key with its quotes 2 to 8, the
    // colon 9, the space 10, so NaN starts at 11. The number 4294967297 is 2^32 + 1; cut down to
    // 32 bits it would read as 1 and pass for a real answer, so it must be refused as out of
    // range.
    const std::vector<Case> cases = {
        {"empty", "", "(the file is empty)"},
        {"blank", "  \n", "(the file is empty)"},
        {"garbage", "{\"privacy\"\x01: 1}", R"("privacy" is not followed by a colon (byte 11))"},
        {"cut short", "{\"privacy\": 1", "(the text ends before the object closes)", 1},
        {"only garbage", "{\x01\x02", "(parse error at byte 2)"},
        {"array", "[1]", "(the top level is an array, not an object)"},
        {"string value", R"({"privacy": "1"})", R"("privacy" is a string, not an integer)"},
        {"fraction", R"({"privacy": 1.5})", R"("privacy" is a fraction, not an integer)"},
        {"too big", R"({"privacy": 4294967297})", R"("privacy" is out of the integer range)"},
        {"one bad among good", R"({"privacy": 1, "volume": null})",
         R"("volume" is null, not an integer)", 1},
        {"beyond a double", R"({"privacy":1e400})", R"("privacy" is out of the integer range)"},
        {"beyond a double among good", R"({"volume": -1E+400, "privacy": 1})",
         R"("volume" is out of the integer range)", 1},
        {"too big even for 64 bits", R"({"privacy": 123456789012345678901234567890})",
         R"("privacy" is out of the integer range)"},
        {"a number at the top", "1e400", "(the top level is a number, not an object)"},
        {"nested deep",
         R"({"privacy": 1, "deep": )" + std::string(20000, '[') + std::string(20000, ']') + "}",
         R"("deep" is an array, not an integer)", 1},
        {"a newline in a key", "{\"a\\nb\": true}", R"("a\nb" is a boolean, not an integer)"},
        // What tools write for numbers JSON has no room for, and what hands leave behind: each
        // costs its own value, never the privacy answer beside it.
        {"NaN", R"({"music": NaN, "privacy": 1})", R"("music" is not valid JSON at byte 11: "NaN")",
         1},
        {"Infinity", R"({"privacy": 1, "hand": Infinity})",
         R"("hand" is not valid JSON at byte 24: "Infinity")", 1},
        {"-Infinity, as indented JSON writes it",
         "{\n  \"switch\": -Infinity,\n  \"privacy\": 1\n}\n",
         R"("switch" is not valid JSON at byte 15: "-Infinity")", 1},
        {"a typo", R"({"sounds": tru, "privacy": 1})", R"("sounds" is not valid JSON)", 1},
        {"a quote left open", R"({"music": "on, "privacy": 1})",
         R"("music" is not valid JSON at byte 11: "\"on")", 1},
        {"a quote left open on its own line", "{\n\"music\": \"on,\n\"privacy\": 1\n}",
         R"("music" is not valid JSON)", 1},
        {"a bracket left open on its own line", "{\n\"music\": [1,\n\"privacy\": 1\n}",
         R"("music" is not valid JSON)", 1},
        {"a comma missing", R"({"music": 1 "privacy": 1})", "(a comma missing at byte 13)", 1},
        {"cut after a colon", R"({"privacy": 1, "music":)", R"("music" is without a value)", 1},
        {"cut inside a key", R"({"privacy": 1, "mus)", R"(unreadable text at byte 16: "\"mus")", 1},
        {"a comment line", "{\n// \"privacy\": 0,\n\"privacy\": 1}",
         R"(unreadable text at byte 3: "// \"privacy\": 0")", 1},
        {"a comma too many", R"({"privacy": 1,})", "(parse error at byte 15)", 1},
        {"the privacy answer itself damaged", R"({"privacy": NaN, "music": 1})",
         R"("privacy" is not valid JSON)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir_ / "prefs.json";
        writeFile(file, c.bytes);
        Log log;
        IntStore store(file, log);
        // Six lookups in all, yet the log must hold a single line afterwards. Store and log are
        // new for each case, so no report carries over from the case before.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(store.get("privacy"), c.privacy);
            EXPECT_EQ(store.getOr("privacy", 0), c.privacy.value_or(0));
        }
        // An assertion and not an expectation, because front() on an empty list is undefined.
        ASSERT_EQ(log.lines().size(), 1u);
        const std::string line = log.lines().front();
        EXPECT_NE(line.find(file.string() + " is corrupt"), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        EXPECT_EQ(readFile(file), c.bytes);  // reading leaves the evidence alone
    }
}

TEST_F(IntStoreTest, ParseErrorNamesTheByte) {
    const fs::path file = dir_ / "prefs.json";
    // Counting from 1, the brace is byte 1, the quoted key 2 to 4, the colon 5, the space 6 and
    // the question mark 7.
    writeFile(file, "{\"a\": ?}");
    Log log;
    IntStore store(file, log);
    store.get("a");
    EXPECT_TRUE(log.contains(R"(("a" is not valid JSON at byte 7: "?"))")) << log.lines().front();
}

TEST_F(IntStoreTest, NextSaveRepairsADamagedFile) {
    const fs::path file = dir_ / "prefs.json";
    writeFile(file, "not json at all");
    Log log;
    IntStore store(file, log);
    // No value is read first, so the save itself has to cope with the damaged text. The second
    // store gets its own log, which shows that the repaired file raises no complaint.
    EXPECT_TRUE(store.set("privacy", 1));

    Log nextLog;
    IntStore nextRun(file, nextLog);
    EXPECT_EQ(nextRun.get("privacy"), 1);
    EXPECT_TRUE(nextLog.lines().empty());
}

// Root ignores permission bits, so each failure here is one that holds for root as well.
TEST_F(IntStoreTest, FailedSaveKeepsTheOldFileAndTheValueForThisRun) {
    // The two paths differ where the obstacle is not the store's own file: a regular file in place
    // of the folder, or a file inside a folder that has the store's name. With the full disk they
    // are the same file.
    struct Prepared {
        fs::path store;  // where the store is pointed
        fs::path old;    // the file that must come through untouched
    };
    // Each prepare builds its obstacle under a folder of its own and returns the paths to use. The
    // errnoText must turn up in the log line of the failed save, and diskFull switches on the size
    // limit below.
    struct Case {
        const char* what;
        std::function<Prepared(const fs::path& root)> prepare;
        std::string errnoText;
        bool diskFull = false;
    };
    // The uneven spacing is deliberate material for a byte-for-byte comparison: the same values
    // saved again in another layout would be caught.
    const std::string oldBytes = "{ \"privacy\": 0,\n  \"volume\": 5 }\n";
    const std::vector<Case> cases = {
        {"parent is a regular file",
         [&](const fs::path& root) {
             // The folder the store needs is a regular file here, so nothing can be created
             // beneath it, whoever is asking.
             writeFile(root / "juicemaker", oldBytes);
             return Prepared{root / "juicemaker" / "prefs.json", root / "juicemaker"};
         },
         "Not a directory"},
        {"target is a folder",
         [&](const fs::path& root) {
             // The file inside shows that the folder in the way was not emptied or replaced to
             // make room.
             fs::create_directory(root / "prefs.json");
             writeFile(root / "prefs.json" / "keep", oldBytes);
             return Prepared{root / "prefs.json", root / "prefs.json" / "keep"};
         },
         "it is a directory, not a file"},
        {"disk full part way",
         [&](const fs::path& root) {
             writeFile(root / "prefs.json", oldBytes);
             return Prepared{root / "prefs.json", root / "prefs.json"};
         },
         "File too large", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path root = dir_ / c.what;
        fs::create_directory(root);
        const Prepared files = c.prepare(root);
        // Listed before the store exists, so any file that a failed save leaves behind shows up as
        // a difference.
        const std::vector<std::string> before = entries(root);

        Log log;
        IntStore store(files.store, log);
        store.get("privacy");
        // A file size limit makes writes fail part way with EFBIG, even for root: the same
        // path through the code as a disk that fills up during the save.
        rlimit saved{};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // Going past the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored, the write returns EFBIG and the store gets to handle the error.
        auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        if (c.diskFull) {
            rlimit small = saved;
            // Eight bytes are too few for any file holding privacy, whose quoted key alone takes
            // nine, so the write can start but not finish. The hard limit is left as it was, so
            // the soft one can be raised again without special rights.
            small.rlim_cur = 8;
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        // The result is kept in a variable so that the limit and the signal handler are put back
        // before anything is checked. The limit holds for the whole process, and other files
        // written meanwhile would hit it too.
        const bool ok = store.set("privacy", 1);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);

        EXPECT_FALSE(ok);
        // A failed save still changes the value in memory: the caller gets false, and the run goes
        // on with 1.
        EXPECT_EQ(store.get("privacy"), 1);
        EXPECT_EQ(entries(root), before);  // no temporary file left behind
        EXPECT_EQ(readFile(files.old), oldBytes);
        ASSERT_FALSE(log.lines().empty());
        // The last line is the one from the save, whatever the read before it may have logged.
        const std::string line = log.lines().back();
        EXPECT_NE(line.find("could not save " + files.store.string()), std::string::npos) << line;
        EXPECT_NE(line.find(c.errnoText), std::string::npos) << line;
    }
}

TEST(IntStoreParse, ReadsBytesAsTheFileWouldBeRead) {
    using Values = std::map<std::string, int>;
    // The values, the damaged keys and the unusable text must match exactly, while says need only
    // occur somewhere in what is reported.
    struct Case {
        const char* what;
        std::string text;
        Values values;
        std::vector<std::string> damagedKeys = {};
        std::string unusable = "";
        std::string says = "";  // in what is said of the damage
    };
    // Byte numbers refer to the text as given. In {"a": 1e400, "b": ?} the huge number fills bytes
    // 7 to 11 and the question mark is byte 19; with a plain 1 it is byte 15, four fewer. A
    // byte-order mark counts as three bytes and a carriage return as one. The number -2147483649
    // is one below the lowest int, so its key is damaged. Texts with a zero byte are given their
    // length, 17 and 23, because a plain literal would end at that byte.
    const std::vector<Case> cases = {
        {"a later key wins over a damaged one", R"({"a": "x", "a": 2})", {{"a", 2}}},
        {"a later damaged key wins", R"({"a": 2, "a": "x"})", {}, {"a"}},
        {"damage in file order", R"({"z": null, "m": 1, "a": [1e400]})", {{"m", 1}}, {"z", "a"}},
        {"numbers inside strings are left alone",
         R"({"1e400": 5, "\"1e400": 6})",
         {{"1e400", 5}, {"\"1e400", 6}}},
        {"the limits of an int",
         R"({"low": -2147483648, "high": 2147483647, "under": -2147483649})",
         {{"low", -2147483648}, {"high", 2147483647}},
         {"under"}},
        // A huge number is rewritten before parsing; what comes after it must still be
        // reported at its own byte, and a malformed huge number must stay malformed.
        {"a fault after a huge number",
         R"({"a": 1e400, "b": ?})",
         {},
         {"a", "b"},
         "",
         "not valid JSON at byte 19"},
        {"the same fault without it",
         R"({"a": 1, "b": ?})",
         {{"a", 1}},
         {"b"},
         "",
         "not valid JSON at byte 15"},
        {"a huge number with a leading zero", R"({"a": 01e400})", {}, {"a"}, "", "not valid JSON"},
        {"text after the object",
         R"({"a": 1} {"b": 2})",
         {{"a", 1}, {"b", 2}},
         {},
         "",
         "parse error at byte 10"},
        {"an object nested deep",
         "{\"a\": " + std::string(30000, '[') + "{",
         {},
         {"a"},
         "",
         "not valid JSON at byte 7"},
        {"a byte-order mark before broken text",
         "\xEF\xBB\xBF{\"a\": NaN, \"b\": 2}",
         {{"b", 2}},
         {"a"},
         "",
         "not valid JSON at byte 10"},
        {"Windows line ends",
         "{\r\n\"a\": NaN,\r\n\"b\": 2\r\n}\r\n",
         {{"b", 2}},
         {"a"},
         "",
         R"(not valid JSON at byte 9: "NaN")"},
        {"single quotes",
         "{'a': 1, \"b\": 'x', \"c\": 3}",
         {{"c", 3}},
         {"b"},
         "",
         "unreadable text at byte 2"},
        {"the later of two damaged keeps the name", R"({"a": 1, "a": NaN})", {}, {"a"}},
        {"nothing of an object but its braces", "{ ? }", {}, {}, "parse error at byte 3"},
        // The JSON reader stops at a zero byte as if the text ended there.
        {"a zero byte in a value",
         std::string("{\"a\": 1\0, \"b\": 2}", 17),
         {{"b", 2}},
         {"a"},
         "",
         "not valid JSON at byte 7"},
        {"a zero byte after the object",
         std::string("{\"a\": 1}\0{\"privacy\": 1}", 23),
         {{"a", 1}, {"privacy", 1}},
         {},
         "",
         "unreadable text at byte 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const IntStore::Parsed parsed = IntStore::parse(c.text);
        EXPECT_EQ(parsed.values, c.values);
        std::vector<std::string> damagedKeys;
        // Collected into a vector so that order counts: with z damaged before a, the list must
        // read z, a, where a sorted container would turn them round.
        for (const IntStore::Damage& d : parsed.damaged) damagedKeys.push_back(d.key);
        EXPECT_EQ(damagedKeys, c.damagedKeys);
        EXPECT_EQ(parsed.unusable, c.unusable);
        // What is said of the damage can sit in three places: the unusable text, the reason for
        // each key, or the broken stretches. They are joined for one search, with a bar between
        // them so that a match cannot run from one message into the next.
        std::string said = parsed.unusable;
        for (const IntStore::Damage& d : parsed.damaged) said += "|" + d.why;
        for (const std::string& b : parsed.broken) said += "|" + b;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
}

TEST(IntStoreParse, ReadsBackExactlyWhatASaveWrites) {
    // Keys and values likely to suffer on the way: both ends of the int range, a quote, a
    // backslash and a newline that need escaping, and letters of two bytes each in UTF-8.
    const std::map<std::string, int> values = {{"privacy", 1},
                                               {"low", std::numeric_limits<int>::min()},
                                               {"high", std::numeric_limits<int>::max()},
                                               {"quote \" and \\ and\nnewline", -1},
                                               {"\xC3\xA9t\xC3\xA9", 0},
                                               {"", 7}};
    const IntStore::Parsed parsed = IntStore::parse(IntStore::serialise(values));
    EXPECT_EQ(parsed.values, values);
    // Equal values are not enough, since the parser can return good values and still report damage
    // beside them.
    EXPECT_FALSE(parsed.damagedAtAll());
}

// A damaged file is never written over: the first save keeps it beside the new one, the good
// values carry over, and later saves and runs are quiet.
TEST_F(IntStoreTest, DamagedFileIsKeptAsideBeforeTheFirstSave) {
    // carried holds the good values that must outlive the repair, and unreadable takes every
    // permission from the file before the store sees it.
    struct Case {
        const char* what;
        std::string bytes;
        std::string says;
        std::map<std::string, int> carried = {};
        bool unreadable = false;
        std::string takenAside = "";  // an earlier damaged copy already there
    };
    // The oversized text is 70000 spaces between two braces, 70002 bytes: a valid empty object,
    // refused for its size alone. In the text that is not JSON, the n could still begin null, so
    // the error falls on byte 2.
    const std::vector<Case> cases = {
        {"one bad value",
         R"({"privacy": 1, "volume": "loud"})",
         R"("volume" is a string, not an integer)",
         {{"privacy", 1}}},
        {"not JSON", "not json at all", "(parse error at byte 2)"},
        {"larger than a store writes", "{" + std::string(70000, ' ') + "}",
         "(larger than 65536 bytes)"},
        {"unreadable", R"({"a": 7})", "cannot be read (Permission denied)", {}, true},
        {"an earlier damaged copy there",
         "[1]",
         "(the top level is an array, not an object)",
         {},
         false,
         "{\"older\": "},
    };
    // Remembers why the unreadable case could not be set up. The skip is reported after the loop,
    // so the other cases are still checked first.
    std::string skipped;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case, so the listing further down shows that case's files and no
        // others.
        const fs::path root = dir_ / c.what;
        fs::create_directory(root);
        const fs::path file = root / "prefs.json";
        writeFile(file, c.bytes);
        if (!c.takenAside.empty()) writeFile(root / "prefs.json.damaged", c.takenAside);
        if (c.unreadable) fs::permissions(file, fs::perms::none);

        Log log;
        // The worker thread just fills these in. It has been joined by the time asPlainUser
        // returns, so the checks can read them on the test's own thread.
        bool canRead = true, firstSave = false, secondSave = false;
        std::optional<int> privacy;
        asPlainUser([&] {
            // Tries the file on the same thread and before the store touches it, to learn whether
            // permission bits count here. After the first save the path would name the new file.
            const int probe = ::open(file.c_str(), O_RDONLY);
            canRead = probe >= 0;
            if (probe >= 0) ::close(probe);
            IntStore store(file, log);
            privacy = store.get("privacy");
            firstSave = store.set("music", 1);
            secondSave = store.set("music", 2);
        });
        // Lines logged on the worker thread wait for this call. Without it the count below would
        // not include them.
        log.drain();
        // If the file could be read after all, the store had no reason to complain of permissions,
        // and the checks below would fail for a cause outside the store.
        if (canRead && c.unreadable) {
            skipped =
                "permission bits do not stop reads here, not even without "
                "CAP_DAC_OVERRIDE, so an unreadable file cannot be made";
            continue;
        }

        // A name already taken is not reused: with prefs.json.damaged there, the new copy becomes
        // prefs.json.damaged-2.
        const fs::path aside =
            root / (c.takenAside.empty() ? "prefs.json.damaged" : "prefs.json.damaged-2");
        // In the first case this gives privacy 1 and music 2: the good value is carried over, the
        // damaged volume is dropped, and the second save of music replaces the first.
        std::map<std::string, int> expected = c.carried;
        expected["music"] = 2;
        EXPECT_EQ(privacy, c.carried.count("privacy") ? std::optional<int>(1) : std::nullopt);
        EXPECT_TRUE(firstSave);
        EXPECT_TRUE(secondSave);
        // One read and two saves leave two lines: the damage, then where the copy went. A third
        // would mean that the second save reported or copied again.
        ASSERT_EQ(log.lines().size(), 2u) << ::testing::PrintToString(log.lines());
        EXPECT_NE(log.lines()[0].find(c.says), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find("kept aside"), std::string::npos) << log.lines()[0];
        EXPECT_EQ(log.lines()[1],
                  "prefs: kept the damaged " + file.string() + " as " + aside.string());
        std::vector<std::string> files = {"prefs.json", aside.filename().string()};
        if (!c.takenAside.empty()) files.push_back("prefs.json.damaged");
        std::sort(files.begin(), files.end());
        EXPECT_EQ(entries(root), files);
        // The copy of the unreadable file may still have no permissions, so the owner's read bit
        // is added before its bytes are compared.
        fs::permissions(aside, fs::perms::owner_read, fs::perm_options::add);
        EXPECT_EQ(readFile(aside), c.bytes);
        if (!c.takenAside.empty()) {
            EXPECT_EQ(readFile(root / "prefs.json.damaged"), c.takenAside);
        }

        Log nextLog;
        IntStore nextRun(file, nextLog);
        for (const auto& [key, value] : expected) EXPECT_EQ(nextRun.get(key), value) << key;
        // The lookups above would miss a key that should not be there, so the whole set of values
        // in the file is compared as well.
        EXPECT_EQ(IntStore::parse(readFile(file)).values, expected);
        EXPECT_TRUE(nextLog.lines().empty()) << nextLog.lines().front();
    }
    if (!skipped.empty())
        GTEST_SKIP() << "every other case passed; the unreadable one: " << skipped;
}

// Counterpart to the test above: a file of nothing but white space gets no .damaged copy, so
// prefs.json must be alone in the folder after the save.
TEST_F(IntStoreTest, AnEmptyFileHoldsNothingToKeepAndIsSimplyReplaced) {
    const fs::path file = dir_ / "prefs.json";
    writeFile(file, "\n");
    Log log;
    IntStore store(file, log);
    EXPECT_TRUE(store.set("privacy", 1));
    EXPECT_EQ(entries(dir_), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(IntStore::parse(readFile(file)).values, (std::map<std::string, int>{{"privacy", 1}}));
}

// Whatever the store writes, it reads back: a save that would pass the reader's size limit is
// refused and the file stays as it was.
TEST_F(IntStoreTest, NeverWritesAFileItWouldRefuseToRead) {
    std::map<std::string, int> many;
    // Pads the number to five digits, so 42 gives key00042. All keys are then equally long, and
    // the map's alphabetical order is also their numerical order; the trimming and the last lookup
    // rely on both.
    auto keyOf = [](int i) {
        std::string digits = std::to_string(i);
        return "key" + std::string(5 - digits.size(), '0') + digits;
    };
    // Past the limit by a few keys, then back to the largest file the reader still takes.
    for (int i = 0; i < 100; ++i) many[keyOf(i)] = 1000000;
    // The average size of an entry, measured on the first hundred and rounded down, so the target
    // count errs on the high side. If an entry took 20 bytes, the loop would aim for 65536 / 20 +
    // 10 = 3286 entries.
    const std::size_t perKey = IntStore::serialise(many).size() / many.size();
    for (int i = 100; many.size() < IntStore::kMaxFileBytes / perKey + 10; ++i) {
        many[keyOf(i)] = 1000000;
    }
    // Takes the highest key away until the text fits, so the keys still run from 0 without a gap.
    while (IntStore::serialise(many).size() > IntStore::kMaxFileBytes) {
        many.erase(std::prev(many.end()));
    }
    const fs::path file = dir_ / "prefs.json";
    // Written by the fixture and not by the store, so the full file is there before the store is
    // ever asked to save.
    writeFile(file, IntStore::serialise(many));

    Log log;
    IntStore store(file, log);
    EXPECT_EQ(store.get(keyOf(0)), 1000000);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    // A refused save behaves like a failed one: false for the caller, the value held for this run,
    // one line in the log and the file byte for byte as before.
    EXPECT_FALSE(store.set("one more", 1));
    EXPECT_EQ(store.get("one more"), 1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("more than the 65536 it reads back"), std::string::npos)
        << log.lines()[0];
    EXPECT_EQ(readFile(file), IntStore::serialise(many));

    Log nextLog;
    IntStore nextRun(file, nextLog);
    // With no gaps in the keys, the highest one left is the count less one. Finding it shows that
    // the file was read to its end, while the refused value is unknown to the next run.
    EXPECT_EQ(nextRun.get(keyOf(static_cast<int>(many.size()) - 1)), 1000000);
    EXPECT_EQ(nextRun.get("one more"), std::nullopt);
    EXPECT_TRUE(nextLog.lines().empty()) << nextLog.lines().front();
}

// The lookup behind the default path, fed what a process might see. Homes are real folders
// here because a home that does not exist is not usable.
TEST_F(IntStoreTest, TheDefaultFolderIsXdgElseAHomeThatExistsElseNowhere) {
    const std::string home = (dir_ / "home").string();
    const std::string account = (dir_ / "account").string();
    fs::create_directories(home);
    fs::create_directories(account);
    // A path that is never created, for the cases where a home is named but is not there.
    const std::string missing = (dir_ / "gone").string();
    using Text = std::optional<std::string>;
    // The three inputs are optional so that a variable that is not set differs from one that is
    // set but empty; the messages for HOME and the account's home depend on it.
    struct Case {
        const char* what;
        Text xdg, envHome, accountHome;
        std::string folder;   // expected, "" for nowhere
        std::string whyNone;  // expected when nowhere
    };
    // XDG needs just an absolute path, while a home must be absolute and an existing folder. With
    // HOME set to a missing folder, the search moves on to the account's home and gives its
    // .local/share. With HOME as a dot and no account entry nothing is left, so the folder is
    // empty and whyNone gives both reasons. An XDG value that is set but unusable is named there
    // too, ahead of the others.
    const std::vector<Case> cases = {
        {"absolute XDG wins, even if not made yet", "/data/kid", home, account, "/data/kid", ""},
        {"relative XDG is ignored", "rel/data", home, account, home + "/.local/share", ""},
        {"HOME", {}, home, account, home + "/.local/share", ""},
        {"no HOME: the account's home", {}, {}, account, account + "/.local/share", ""},
        {"HOME of a missing folder: the account's",
         {},
         missing,
         account,
         account + "/.local/share",
         ""},
        {"relative HOME would be the current folder",
         {},
         ".",
         {},
         "",
         "HOME is not an absolute path (.) and user 54321 has no account entry"},
        {"no HOME, no account entry",
         {},
         {},
         {},
         "",
         "HOME is not set and user 54321 has no account entry"},
        {"no HOME, the account's home is missing",
         "",
         {},
         missing,
         "",
         "XDG_DATA_HOME is not an absolute path, HOME is not set and the home of user 54321 (" +
             missing + ") is not a folder"},
        {"empty HOME, empty account home",
         {},
         "",
         "",
         "",
         "HOME is empty and the home of user 54321 is empty"},
    };
    for (const Case& c : cases) {
        // The user number is passed in along with the three texts, so the messages that quote it
        // do not depend on who runs the tests.
        const DataFolder found = userDataFolder({c.xdg, c.envHome, c.accountHome, 54321});
        EXPECT_EQ(found.folder, fs::path(c.folder)) << c.what;
        EXPECT_EQ(found.whyNone, c.whyNone) << c.what;
    }
}

TEST_F(IntStoreTest, KeptNowhereTheValuesHoldForTheRunAndTheLogSaysSoOnce) {
    Log log;
    auto kept = IntStore::nowhere("there is no folder to keep them in (HOME is not set)", log);
    // The reference points into what kept holds, so kept has to stay in scope for the whole test.
    IntStore& store = *kept;
    EXPECT_EQ(store.get("privacy"), std::nullopt);
    EXPECT_FALSE(store.set("privacy", 1)) << "nothing was saved";
    // Zero is a value like any other: get must give 0 for music afterwards, not nullopt as for a
    // key that was never set.
    EXPECT_FALSE(store.set("music", 0));
    EXPECT_EQ(store.get("privacy"), 1);
    EXPECT_EQ(store.get("music"), 0);
    // Two sets have failed by now and still there is one line. The text passed to nowhere stands
    // in the middle of it, so callers should word it to fit after "prefs: ".
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0],
              "prefs: there is no folder to keep them in (HOME is not set); playing on without "
              "saving");
    EXPECT_TRUE(store.path().empty());
}

}  // namespace
}  // namespace engine
