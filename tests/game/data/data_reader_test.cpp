/*
 * Checks the path from raw table text to keyed game data. TableRowReader splits text into rows of
 * cells, DataReader::ParseTable finds the header row and converts cells into ProbeRecord fields
 * through RecordInfo, and LoadTable and LoadTableList index the records by a named field. The
 * fixture holds a LogCapture, and many tests compare its entries word for word, so the wording,
 * number and order of log messages count as behaviour here. The file tests run the same path
 * through LoadImportData, with the asset root pointed at a scratch directory for the length of one
 * test.
 */
#include "game/data/data_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/log.h"
#include "engine/scene/resources.h"
#include "game/data/skin_gain_way.h"

namespace game {
namespace {

// A record with one field of every supported kind, so each conversion rule can be seen.
struct ProbeRecord {
    // The initial values are part of what is tested: a cell that is empty, missing or not
    // convertible leaves its field as set here.
    std::int32_t ID = 0;
    std::int32_t Count = 0;
    float Rate = 0;
    bool Flag = false;
    std::string Text;
    // Empty braces give the enum the value 0, which the default checks below expect to equal
    // SkinGainWay::Buy.
    SkinGainWay Way = {};
};

}  // namespace

// An explicit specialization can't be declared inside the unnamed namespace when its template
// belongs to game, so that namespace is closed above and opened again below.
template <>
struct RecordInfo<ProbeRecord> {
    // LoadTable puts this name in its duplicate-key messages, while ParseTable's messages use the
    // table name handed to it, so the tests see both "table ProbeRecord" and "table Probe".
    static constexpr std::string_view Name = "ProbeRecord";
    // Header cells are matched to these names with case, and a column that has no entry here is
    // skipped without a message.
    static constexpr std::array Fields{
        LINKRUN_FIELD(ProbeRecord, ID),   LINKRUN_FIELD(ProbeRecord, Count), LINKRUN_FIELD(ProbeRecord, Rate),
        LINKRUN_FIELD(ProbeRecord, Flag), LINKRUN_FIELD(ProbeRecord, Text),  LINKRUN_FIELD(ProbeRecord, Way),
    };
};

namespace {

using engine::LogLevel;
using Rows = std::vector<std::vector<std::string>>;

// One cells vector serves every ReadRow call, so each row is copied into the result. The reader
// has to replace the old cells: with "a,b,\nc," a leftover would turn the second row from {c} into
// {c, b}.
Rows ReadAll(std::string_view text) {
    TableRowReader reader(text);
    Rows rows;
    std::vector<std::string> cells;
    while (reader.ReadRow(cells)) rows.push_back(cells);
    return rows;
}

struct RowCase {
    const char* name;
    std::string_view text;
    Rows rows;
};

// The escaping is that of C++ on top of the table's own: "a\\nb" below is a backslash and an n in
// the table text, which the reader turns into a line feed inside quotes and outside them.
TEST(TableRowReader, SplitsRowsAndCells) {
    // A comma closes a cell, and a further cell exists only if something follows it on the line.
    // So "a,b," has two cells and "," has one empty cell, but a,"" has two, because the quotes
    // make the empty cell real. Lines holding nothing but control characters give no row, while
    // leading spaces are kept as text.
    const RowCase cases[] = {
        {"plain cells", "a,b,c", {{"a", "b", "c"}}},
        {"empty middle cell", "a,,c", {{"a", "", "c"}}},
        {"trailing comma makes no empty cell", "a,b,\nc,", {{"a", "b"}, {"c"}}},
        {"lone comma is one empty cell", ",\nx", {{""}, {"x"}}},
        {"quoted comma and doubled quote", "\"x, \"\"y\"\"\",z", {{"x, \"y\"", "z"}}},
        {"quoted cell over lines", "\"one\ntwo\",z\nnext", {{"one\ntwo", "z"}, {"next"}}},
        {"quoted CR LF is one line feed", "\"one\r\ntwo\"\r\nnext", {{"one\ntwo"}, {"next"}}},
        {"quoted blank line kept", "\"one\n\ntwo\"", {{"one\n\ntwo"}}},
        {"backslash-n becomes a line feed", "a\\nb,\"c\\nd\"", {{"a\nb", "c\nd"}}},
        {"a lone backslash stays", "a\\b,c\\", {{"a\\b", "c\\"}}},
        {"blank lines, CR LF and tabs between rows", "a\r\n\r\n\t\n  b\n\n", {{"a"}, {"  b"}}},
        {"lone CR ends a row", "a\rb", {{"a"}, {"b"}}},
        {"empty quoted cell counts", "a,\"\"", {{"a", ""}}},
        {"text after closing quote is kept", "\"ab\"cd,e", {{"abcd", "e"}}},
        {"quote inside an unquoted cell is text", "a\"b,c", {{"a\"b", "c"}}},
        {"tab inside a row is text", "a\tb,c", {{"a\tb", "c"}}},
        {"empty text has no rows", "", {}},
        {"only control characters", "\n\r\t\n", {}},
    };
    for (const RowCase& c : cases) {
        EXPECT_EQ(ReadAll(c.text), c.rows) << c.name;
    }
}

TEST(TableRowReader, ReportsRowLinesAndUnclosedQuotes) {
    TableRowReader reader("title\n\n\"a\nb\",c\r\nd\n\"open,\nstill");
    std::vector<std::string> cells;
    ASSERT_TRUE(reader.ReadRow(cells));
    EXPECT_EQ(reader.RowLine(), 1);
    ASSERT_TRUE(reader.ReadRow(cells));
    EXPECT_EQ(reader.RowLine(), 3);
    ASSERT_TRUE(reader.ReadRow(cells));
    EXPECT_EQ(reader.RowLine(), 5);
    // The flag stays down while the rows are well formed, so it can be tested after each row.
    EXPECT_FALSE(reader.Unterminated());
    // A row with an unclosed quote is still handed out with a true result; a caller has to ask
    // Unterminated to tell it from a complete one.
    ASSERT_TRUE(reader.ReadRow(cells));
    EXPECT_EQ(reader.RowLine(), 6);
    EXPECT_TRUE(reader.Unterminated());
    EXPECT_FALSE(reader.ReadRow(cells));
}

// GoogleTest builds a new fixture object for each test, so each test gets its own capture. A test
// that loops over several cases has to clear the log between them to count per case.
class DataReaderTest : public ::testing::Test {
  protected:
    std::vector<ProbeRecord> Parse(std::string_view text) {
        return DataReader::ParseTable<ProbeRecord>(text, "Probe");
    }
    engine::LogCapture log;
};

// The star counts only in the first cell: the title row has one in its second cell and is passed
// over. Other text may share the marker cell, as "**Probe*" does for the header and "*row
// notes..." for a record. Of the rows below the header, only those with ID 1 and 4 qualify.
TEST_F(DataReaderTest, HeaderIsTheFirstStarredRowAndOnlyStarredRowsAreRecords) {
    const auto records = Parse(
        "Title row without a star,*,here\n"
        "another note\n"
        "**Probe*,ID,Text\n"
        "*,1,first\n"
        "note under a record,2,not a record\n"
        ",3,empty marker\n"
        ",,,\n"
        "*row notes go in the marker,4,second\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].ID, 1);
    EXPECT_EQ(records[0].Text, "first");
    EXPECT_EQ(records[1].ID, 4);
    EXPECT_EQ(records[1].Text, "second");
    EXPECT_TRUE(log.Entries().empty());
}

// Numbers may carry a sign, an exponent or blanks around them, booleans ignore case, and an enum
// cell holds either a member name or its number. The last two rows stop after Count, so they also
// rely on missing cells being accepted.
TEST_F(DataReaderTest, ConvertsEachKindOfField) {
    const auto records = Parse(
        "*,ID,Count,Rate,Flag,Text,Way\n"
        "*,1,-12,0.25,True,plain,Achievement\n"
        "*,2,+7,3,tRUe,\"a, \"\"quoted\"\" text\",2\n"
        "*,3, 42 ,-1.5e2,FALSE,line\\nbreak,7\n"
        "*,4,1000000\n*,5,-1000000\n");
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[3].Count, 1'000'000) << "the ends of a table integer's range";
    EXPECT_EQ(records[4].Count, -1'000'000);
    EXPECT_EQ(records[0].Count, -12);
    EXPECT_FLOAT_EQ(records[0].Rate, 0.25f);
    EXPECT_TRUE(records[0].Flag);
    EXPECT_EQ(records[0].Text, "plain");
    EXPECT_EQ(records[0].Way, SkinGainWay::Achievement);

    EXPECT_EQ(records[1].Count, 7);
    EXPECT_TRUE(records[1].Flag);
    EXPECT_EQ(records[1].Text, "a, \"quoted\" text");
    EXPECT_EQ(records[1].Way, SkinGainWay::Free) << "a number is the member's value";

    EXPECT_EQ(records[2].Count, 42) << "blanks around a number are allowed";
    EXPECT_FLOAT_EQ(records[2].Rate, -150.0f);
    EXPECT_FALSE(records[2].Flag);
    EXPECT_EQ(records[2].Text, "line\nbreak");
    EXPECT_EQ(static_cast<int>(records[2].Way), 7) << "any number is taken, declared or not";
    EXPECT_TRUE(log.Entries().empty());
}

// The row for ID 5 shows both situations: its Count, Flag and Text cells are present but empty,
// and its trailing comma makes no cell, so Way is missing altogether. An empty cell must be passed
// over before conversion, or the empty Count would be logged as a malformed integer.
TEST_F(DataReaderTest, EmptyAndMissingCellsLeaveDefaultsAndUnknownColumnsAreIgnored) {
    const auto records = Parse(
        "*,ID,count,Count,Nope,Flag,Text,Way\n"
        "*,5,99,,whatever,,,\n"
        "*,6,99,3\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].ID, 5);
    EXPECT_EQ(records[0].Count, 0) << "\"count\" is not Count: names are case-sensitive";
    EXPECT_FALSE(records[0].Flag);
    EXPECT_EQ(records[0].Text, "");
    EXPECT_EQ(records[0].Way, SkinGainWay::Buy);
    EXPECT_EQ(records[1].Count, 3);
    EXPECT_FALSE(records[1].Flag) << "a short row leaves the later fields at their defaults";
    EXPECT_TRUE(log.Entries().empty()) << "unknown columns are ignored without a message";
}

struct BadCellCase {
    const char* column;
    // Raw table text, including any quotes it needs: 1,5 is written in quotes so that its comma
    // stays inside one cell and reaches the number conversion.
    const char* cell;
    const char* warning;  // the exact message
};

// Integers have two separate messages, one for text that isn't a decimal integer and one for
// values out of range. 99999999999 gets the range message although it doesn't fit 32 bits. Enum
// names are matched with case, so buy fails where Buy is a member, and the enum message carries no
// ID.
TEST_F(DataReaderTest, BadCellsWarnExactlyAndLeaveTheFieldAtItsDefault) {
    const BadCellCase cases[] = {
        {"Count", "abc", " fieldinfo=Count fieldinfoValue=abc  ID 9 is not a decimal integer"},
        {"Count", "1.5", " fieldinfo=Count fieldinfoValue=1.5  ID 9 is not a decimal integer"},
        {"Count", "99999999999",
         " fieldinfo=Count fieldinfoValue=99999999999  ID 9 is outside -1000000 to 1000000, the range of a "
         "table "
         "integer"},
        // Past what any tuning needs, and far enough below int's end that sums cannot overflow.
        {"Count", "2147483647",
         " fieldinfo=Count fieldinfoValue=2147483647  ID 9 is outside -1000000 to 1000000, the range of a "
         "table "
         "integer"},
        {"Count", "-1000001",
         " fieldinfo=Count fieldinfoValue=-1000001  ID 9 is outside -1000000 to 1000000, the range of a "
         "table "
         "integer"},
        {"Rate", "\"1,5\"",
         " fieldinfo=Rate fieldinfoValue=1,5  ID 9 is not a finite number with a point as decimal separator"},
        {"Rate", "nan",
         " fieldinfo=Rate fieldinfoValue=nan  ID 9 is not a finite number with a point as decimal separator"},
        {"Flag", "yes", " fieldinfo=Flag fieldinfoValue=yes  ID 9 is not True or False"},
        {"Way", "buy", " fieldinfo=Way fieldinfoValue=buy is not a member of SkinGainWay"},
        {"Way", "Stolen", " fieldinfo=Way fieldinfoValue=Stolen is not a member of SkinGainWay"},
    };
    for (const BadCellCase& c : cases) {
        // Without this the entries of earlier cases would add up and the check for exactly one
        // message would fail from the second case on.
        log.Clear();
        // For Count and abc this builds the header "*,ID,Count,Text" and the row "*,9,abc,still
        // loaded". Text comes after the bad cell on purpose, to show that conversion goes on past
        // it.
        const std::string text = std::string("*,ID,") + c.column + ",Text\n*,9," + c.cell + ",still loaded\n";
        const auto records = Parse(text);
        ASSERT_EQ(records.size(), 1u) << c.cell;
        // Only one of these four columns is in the table for a given case, so the checks hold for
        // the bad field and the absent ones alike.
        EXPECT_EQ(records[0].Count, 0);
        EXPECT_EQ(records[0].Rate, 0.0f);
        EXPECT_FALSE(records[0].Flag);
        EXPECT_EQ(records[0].Way, SkinGainWay::Buy);
        EXPECT_EQ(records[0].Text, "still loaded") << "the rest of the row loads";
        ASSERT_EQ(log.Entries().size(), 1u) << c.cell;
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
        EXPECT_EQ(log.Entries()[0].text, c.warning);
    }
}

TEST_F(DataReaderTest, ExtraCellsAreIgnoredWithOneWarningAndACountOfTheRepeats) {
    const auto records = Parse(
        "*,ID,Count\n"
        "*,1,2,3,4\n"
        "*,5,6\n"
        "*,7,8,9\n");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].ID, 1);
    EXPECT_EQ(records[0].Count, 2);
    ASSERT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_EQ(log.Entries()[0].text,
              "table Probe line 2: 4 data cells for 2 columns, the extra cells are ignored");
    EXPECT_EQ(log.Entries()[1].text, "table Probe: extra cells, ignored: 1 more like the one above (line 4)");
}

TEST_F(DataReaderTest, AFaultRepeatedOnEveryRowIsLoggedOnceWithACount) {
    // Once took a frame of 28 s and nine million log lines for a large table of repeated rows.
    std::string text = "*,ID,Count\n*,1,2\n";
    for (int i = 0; i < 20'000; ++i) text += "*,1,x,extra\n";
    const auto list = Parse(text);
    ASSERT_EQ(list.size(), 20'001u);
    // LoadTable takes an optional list, so the vector is wrapped. All 20,001 records have ID 1:
    // the first is kept and 20,000 are dropped, one reported in full and the others counted.
    const auto table = DataReader::LoadTable<std::int32_t, ProbeRecord>(std::optional(list), "ID");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Size(), 1u);
    std::vector<std::string> texts;
    for (const auto& e : log.Entries()) texts.push_back(e.text);
    // Order matters: first the two full parse messages, then their two summaries, then five
    // entries for the first duplicate key and one summary for the rest.
    const std::vector<std::string> expected{
        "table Probe line 3: 3 data cells for 2 columns, the extra cells are ignored",
        " fieldinfo=Count fieldinfoValue=x  ID 1 is not a decimal integer",
        "table Probe: extra cells, ignored: 19999 more like the one above (line 4, line 5, line 6, line 7, "
        "line 8, ...)",
        "table Probe: a cell of Count that does not convert, left at the default: 19999 more like the one "
        "above "
        "(line 4, line 5, line 6, line 7, line 8, ...)",
        "ID ID",
        "ProbeRecord",
        "1",
        "1",
        "a record with this key is already in the map; the first one stays",
        "table ProbeRecord: a record whose ID is already in the map, dropped: 19999 more like the one above "
        "(key 1, "
        "...)",
    };
    EXPECT_EQ(texts, expected);
}

// A missing header is an error rather than a warning, and the first row is not taken as a header
// in its place. Empty text and text of blank lines end the same way, since neither gives a row to
// examine.
TEST_F(DataReaderTest, TableWithoutHeaderIsAnErrorAndYieldsNoRecords) {
    for (std::string_view text :
         {std::string_view("1,2,3\n4,5,6\n"), std::string_view(""), std::string_view("\n\n")}) {
        log.Clear();
        EXPECT_TRUE(Parse(text).empty());
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        EXPECT_EQ(log.Entries()[0].text,
                  "table Probe has no header row (a row whose first cell holds *), no records loaded");
    }
}

TEST_F(DataReaderTest, UnclosedQuoteDropsTheLastRowWithAWarning) {
    const auto records = Parse("*,ID,Text\n*,1,ok\n*,2,\"never closed\n*,3,swallowed\n");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].ID, 1);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].text, "table Probe line 3: a quoted cell is never closed, the row is dropped");
}

TEST_F(DataReaderTest, TablesKeepFileOrderAndTheFirstRecordOfAKey) {
    const std::optional<std::vector<ProbeRecord>> list = Parse(
        "*,ID,Text\n"
        "*,30,a\n"
        "*,10,b\n"
        "*,30,c\n"
        "*,20,d\n");
    // The second argument names the field that supplies the key, and it is looked up at run time.
    const auto table = DataReader::LoadTable<std::int32_t, ProbeRecord>(list, "ID");
    ASSERT_TRUE(table);
    std::vector<std::int32_t> keys;
    for (const auto& [key, record] : *table) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::int32_t>{30, 10, 20}));
    EXPECT_EQ(DataReader::GetTableRow(table, 30)->Text, "a") << "the first record with a key wins";

    // The loop below indexes the entries, so a wrong count has to stop the test here.
    ASSERT_EQ(log.Entries().size(), 5u);
    // One duplicate makes five entries, three at Info and then two at Error, with the key 30 as
    // the first error.
    const std::vector<std::pair<LogLevel, std::string>> expected{
        {LogLevel::Info, "ID ID"},
        {LogLevel::Info, "ProbeRecord"},
        {LogLevel::Info, "2"},
        {LogLevel::Error, "30"},
        {LogLevel::Error, "a record with this key is already in the map; the first one stays"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(log.Entries()[i].level, expected[i].first) << i;
        EXPECT_EQ(log.Entries()[i].text, expected[i].second) << i;
    }

    // An unknown key field gives a map that exists but is empty, whereas an absent list gives no
    // map at all. The extra parentheses keep the macro from splitting its arguments at the comma
    // in the template argument list.
    EXPECT_TRUE((DataReader::LoadTable<std::int32_t, ProbeRecord>(list, "Missing")->Empty()));
    EXPECT_FALSE((DataReader::LoadTable<std::int32_t, ProbeRecord>(std::nullopt, "ID")));
    EXPECT_EQ(DataReader::GetTableRow(table, 99), nullptr);
    // The cast gives the null a map pointer type; a lookup in a null map has to answer null, just
    // like an unknown key.
    EXPECT_EQ((DataReader::GetTableRow<std::int32_t, ProbeRecord>(
                  static_cast<const OrderedMap<std::int32_t, ProbeRecord>*>(nullptr), 30)),
              nullptr);
}

// Groups stand in the order their key first appears, so Free comes before Buy, and the records
// with ID 1 and 3 keep their order inside Free. Unlike LoadTable, an absent list gives an empty
// map here, just as an unknown key field does.
TEST_F(DataReaderTest, TableListsGroupByKeyInFileOrder) {
    const std::optional<std::vector<ProbeRecord>> list = Parse(
        "*,ID,Way,Text\n"
        "*,1,Free,a\n"
        "*,2,Buy,b\n"
        "*,3,Free,c\n");
    const auto groups = DataReader::LoadTableList<SkinGainWay, ProbeRecord>(list, "Way");
    ASSERT_EQ(groups.Size(), 2u);
    EXPECT_EQ(groups.At(0).first, SkinGainWay::Free);
    const std::vector<ProbeRecord>* free = DataReader::GetTableList(&groups, SkinGainWay::Free);
    ASSERT_NE(free, nullptr);
    ASSERT_EQ(free->size(), 2u);
    EXPECT_EQ((*free)[0].Text, "a");
    EXPECT_EQ((*free)[1].Text, "c");
    EXPECT_EQ(DataReader::GetTableList(&groups, SkinGainWay::Achievement), nullptr);
    EXPECT_TRUE((DataReader::LoadTableList<SkinGainWay, ProbeRecord>(std::nullopt, "Way").Empty()));
    EXPECT_TRUE((DataReader::LoadTableList<std::int32_t, ProbeRecord>(list, "Nope").Empty()));
}

// Tables read from files under a scratch asset root.
class DataReaderFileTest : public DataReaderTest {
  protected:
    DataReaderFileTest() {
        // Read before SetAssetRoot replaces it, so the destructor can put it back.
        mOldRoot = engine::Resources::AssetRoot();
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        mRoot =
            std::filesystem::temp_directory_path() / ("linkrun_data_reader_" + std::to_string(::getpid()));
        std::filesystem::create_directories(mRoot / "Data");
        engine::Resources::SetAssetRoot(mRoot.string());
    }
    // Runs after a failed assertion too, since ASSERT only leaves the test body. The old root is
    // restored first, so the asset root never names a deleted directory.
    ~DataReaderFileTest() override {
        engine::Resources::SetAssetRoot(mOldRoot);
        std::filesystem::remove_all(mRoot);
    }
    // Binary mode keeps the CR LF pairs exactly as given on any platform. The stream is a
    // temporary that closes at the end of the statement, so the data is on disk before a load, and
    // writing the same name again replaces the file.
    void Write(const std::string& name, std::string_view text) {
        std::ofstream(mRoot / "Data" / (name + ".csv"), std::ios::binary) << text;
    }
    std::filesystem::path mRoot;
    std::string mOldRoot;
};

TEST_F(DataReaderFileTest, LoadsTablesFromDataAndWarnsAboutMissingOnes) {
    // The text starts with a UTF-8 byte order mark and a title row, both of which must be passed
    // over without a message.
    Write("Probe", "\xEF\xBB\xBFProbe table\r\n*,ID,Text\r\n*,1,one\r\n*,2,two\r\n");
    const auto list = DataReader::LoadImportData<ProbeRecord>("Probe");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[1].Text, "two") << "CR LF line ends leave no CR in cells";

    const auto table = DataReader::LoadTableInt<ProbeRecord>("Probe", "ID");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Size(), 2u);
    EXPECT_TRUE(log.Entries().empty());

    EXPECT_FALSE(DataReader::LoadImportData<ProbeRecord>("Absent"));
    // The absent list passes through LoadTableInt as an absent table. Each of the two calls tries
    // the file again and logs its own warning.
    EXPECT_FALSE(DataReader::LoadTableInt<ProbeRecord>("Absent", "ID"));
    ASSERT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_EQ(log.Entries()[0].text, "load data file error = Absent");
}

TEST_F(DataReaderFileTest, ATableOverTheSizeLimitIsNotReadAndLoadsAsMissing) {
    // The loop ends just past the limit: the header has 10 bytes and each row 8, so for 1,048,576
    // bytes it stops at 1,048,578. The repeated ID does no harm, because LoadImportData builds no
    // map.
    std::string text = "*,ID,Text\n";
    while (text.size() <= DataReader::kMaxTableBytes) text += "*,1,one\n";
    Write("Huge", text);
    EXPECT_FALSE(DataReader::LoadImportData<ProbeRecord>("Huge"));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Entries()[0].text, "table Huge is " + std::to_string(text.size()) +
                                         " bytes, over the 1024 KiB a table may hold; not loaded");
    // Cutting at the limit leaves a partial last row, "*,1,on", so the next line trims back to the
    // last line feed. That gives 1,048,570 bytes of whole rows.
    text.resize(DataReader::kMaxTableBytes);
    text.resize(text.rfind('\n') + 1);
    Write("Huge", text);
    EXPECT_TRUE(DataReader::LoadImportData<ProbeRecord>("Huge")) << "a table just at the limit loads";
}

}  // namespace
}  // namespace game
