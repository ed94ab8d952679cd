// XML documents: loading (safely), the four queries, and quietness.
#include <gtest/gtest.h>
#include <libxml/xmlerror.h>
#include <libxml/globals.h>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "piq.h"
#include "stderr_capture.hpp"

namespace fs = std::filesystem;

namespace {

// A fresh directory, removed at the end.
class TempDir {
public:
    // mkdtemp replaces the six X's of the pattern in place, so it needs a writable string, and the
    // path is kept only after that call. A failure throws before any test file is written.
    TempDir()
    {
        std::string pattern = (fs::temp_directory_path() / "piq_xml_XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir()
    {
        // The overload that takes an error_code reports a failed removal there instead of
        // throwing; an exception leaving a destructor would end the test program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // Writes the bytes as given, in binary mode, and returns the file's full path. A second write
    // under the same name replaces the first.
    std::string write(const std::string& name, const std::string& content) const
    {
        std::string file = (path_ / name).string();
        // The stream is a temporary, destroyed at the end of this statement, so the content is
        // flushed and the file closed before a caller opens the path.
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Lets a unique_ptr own a document. unique_ptr calls its deleter only for a non-null pointer, so a
// refused document leads to no call here.
struct XmlDeleter {
    void operator()(PIQ_Xml x) const { PIQ_free_xml(x); }
};
using XmlPtr = std::unique_ptr<PIQ_Xml_t, XmlDeleter>;

// Goes through a real file, since the library loads by path. The result owns the document and is
// null when loading failed; callers check it themselves. Calls that keep the default name
// overwrite the same doc.xml.
XmlPtr load(const TempDir& dir, const std::string& content, const std::string& name = "doc.xml")
{
    return XmlPtr(PIQ_load_xml(dir.write(name, content).c_str()));
}

// Runs a string query and separates three outcomes: a failure gives nullopt, an empty text gives
// an empty string, and any other text gives its copy. It also checks that a failing query leaves
// the out-parameter untouched.
std::optional<std::string> string_at(PIQ_Xml xml, const char* path)
{
    char* text = nullptr;
    // The path travels as an argument of "%s", so a percent sign in it is not taken for a
    // conversion.
    if (PIQ_get_string_value_from_xml(xml, &text, "%s", path) != 0) {
        EXPECT_EQ(text, nullptr) << path << ": written on failure";
        return std::nullopt;
    }
    EXPECT_NE(text, nullptr) << path;
    // EXPECT_NE records the failure but carries on, so this test keeps the string below from being
    // built from a null pointer.
    if (!text) return std::nullopt;
    std::string copy = text;
    // The text comes from the C allocator and belongs to the caller, hence free after the copy.
    std::free(text);
    return copy;
}

// The quotes keep results apart when compared as strings: an empty text becomes "" in quotes,
// while no value becomes the bare word failure. Mismatches are also readable in the test's output.
std::string describe(const std::optional<std::string>& v) { return v ? "\"" + *v + "\"" : "failure"; }

}  // namespace

// ---- String queries -------------------------------------------------------

TEST(XmlString, TableOfDocumentsAndPaths)
{
    struct Case {
        const char* document;
        const char* path;
        // nullopt means that the query must fail; an empty string means that it must succeed with
        // an empty text.
        std::optional<std::string> expected;
    };
    // The cases below keep only the pointer from c_str(), so this string has to stay alive and
    // unchanged until the loop is over.
    const std::string friends =
        "<r><amis><ami sexe='homme'>Paul</ami><ami sexe='femme'>Anne</ami>"
        "<ami sexe='femme'>Zoé</ami><ami>Sans</ami></amis></r>";
    // Two pairs show where an index applies. In /r/l/i[2] it counts within each l: the first has
    // one i, the second has 2 and 3, so the answer is 3. In (/r/l/i)[2] it counts over the whole
    // set 1, 2, 3, so the answer is 2. Likewise "/a/b | /a/c" gives "late", because c comes first
    // in the document whatever the order in the path.
    const std::vector<Case> cases = {
        {"<a><b>x</b></a>", "/a/b", "x"},
        {"<a><b>x</b></a>", "/a/c", std::nullopt},
        {"<a><b>x</b></a>", "/b", std::nullopt},
        {"<a><b>  x y \n</b></a>", "/a/b", "  x y \n"},
        {"<a><b/></a>", "/a/b", ""},
        // An element with children: its whole text, in document order.
        {"<a><b>1<c>2<d>3</d></c>4</b></a>", "/a/b", "1234"},
        {"<a><b>x<!--no-->y<?pi no?>z</b></a>", "/a/b", "xyz"},
        {"<a><b><![CDATA[<not> &an; element]]></b></a>", "/a/b", "<not> &an; element"},
        {"<a><b>&amp;&lt;&gt;&quot;&apos;&#233;&#x20AC;</b></a>", "/a/b", "&<>\"'é€"},
        // Attributes and text nodes.
        {"<a><b k='v w'/></a>", "/a/b/@k", "v w"},
        {"<a><b k='&amp;&#65;'/></a>", "/a/b/@k", "&A"},
        {"<a><b k='v'/></a>", "/a/b/@missing", std::nullopt},
        {"<a>x<b>in</b>y</a>", "/a/text()", "x"},
        {"<a>x<b>in</b>y</a>", "/a/text()[2]", "y"},
        // Several matches: the first in document order; indexes from 1.
        {"<a><b>1</b><b>2</b><b>3</b></a>", "/a/b", "1"},
        {"<a><b>1</b><b>2</b><b>3</b></a>", "/a/b[2]", "2"},
        {"<a><b>1</b><b>2</b><b>3</b></a>", "/a/b[last()]", "3"},
        {"<a><b>1</b><b>2</b><b>3</b></a>", "/a/b[4]", std::nullopt},
        {"<a><b>1</b><b>2</b><b>3</b></a>", "/a/b[0]", std::nullopt},
        {"<a><b>1</b><b>2</b><b>3</b></a>", "/a/b[-1]", std::nullopt},
        {"<a><c>late</c><b>early</b></a>", "/a/b | /a/c", "late"},
        // An index counts among the children of one parent.
        {"<r><l><i>1</i></l><l><i>2</i><i>3</i></l></r>", "/r/l/i[2]", "3"},
        {"<r><l><i>1</i></l><l><i>2</i><i>3</i></l></r>", "(/r/l/i)[2]", "2"},
        // Elements in a namespace, reached by their local name.
        {"<a xmlns='urn:x'><b>in</b></a>", "/a/b", std::nullopt},
        {"<a xmlns='urn:x'><b>in</b></a>", "/*[local-name()='a']/*[local-name()='b']", "in"},
        {friends.c_str(), "/r/amis/ami[@sexe='femme']", "Anne"},
        {friends.c_str(), "/r/amis/ami[@sexe='femme'][2]", "Zoé"},
        {friends.c_str(), "/r/amis/ami[@sexe='femme'][3]", std::nullopt},
        {friends.c_str(), "/r/amis/ami[not(@sexe)]", "Sans"},
        {friends.c_str(), "//ami[. = 'Paul']/@sexe", "homme"},
        // What is not an element, an attribute or a text.
        {"<a><!--c--></a>", "/a/comment()", std::nullopt},
        {"<a><?p i?></a>", "/a/processing-instruction()", std::nullopt},
        {"<a xmlns:p='urn:x'/>", "/a/namespace::*", std::nullopt},
        {"<a>x</a>", "/", std::nullopt},
        {"<a><b>1</b></a>", "count(/a/b)", std::nullopt},
        {"<a><b>1</b></a>", "'a literal'", std::nullopt},
        {"<a><b>1</b></a>", "string(/a/b)", std::nullopt},
        // Invalid XPath.
        {"<a><b>1</b></a>", "/a/[", std::nullopt},
        {"<a><b>1</b></a>", "", std::nullopt},
        {"<a><b>1</b></a>", "/a/b[@k='unterminated]", std::nullopt},
        {"<a><b>1</b></a>", "/a/unknown-function()", std::nullopt},
        {"<a><b>1</b></a>", "/p:a", std::nullopt},  // undeclared prefix
    };
    TempDir dir;
    for (const Case& c : cases) {
        XmlPtr xml = load(dir, c.document);
        // ASSERT leaves the test at once when a document does not load, whereas a wrong answer
        // below is recorded and the remaining cases still run.
        ASSERT_TRUE(xml) << c.document;
        auto got = string_at(xml.get(), c.path);
        EXPECT_EQ(describe(got), describe(c.expected)) << c.document << " at " << c.path;
    }
}

TEST(XmlString, OtherEncodingsAreGivenAsUtf8)
{
    TempDir dir;
    // In ISO-8859-1 the bytes E9 and E0 are é and à. In UTF-8 they become C3 A9 and C3 A0, so the
    // comparison fails if the original bytes are handed over unchanged.
    XmlPtr xml = load(dir, "<?xml version='1.0' encoding='ISO-8859-1'?><a>caf\xe9 \xe0</a>");
    ASSERT_TRUE(xml);
    EXPECT_EQ(describe(string_at(xml.get(), "/a")), describe(std::string("café à")));
}

TEST(XmlString, TextOutlivesTheDocument)
{
    TempDir dir;
    // A plain handle instead of XmlPtr, because the document must be freed in the middle of the
    // test and not a second time at its end.
    PIQ_Xml xml = PIQ_load_xml(dir.write("d.xml", "<a><b>kept</b></a>").c_str());
    ASSERT_NE(xml, nullptr);
    char* text = nullptr;
    ASSERT_EQ(PIQ_get_string_value_from_xml(xml, &text, "/a/b"), 0);
    // The order is the point of the test: the text is read only after the document is gone, so it
    // must be a copy and not a pointer into the document.
    PIQ_free_xml(xml);
    EXPECT_STREQ(text, "kept");
    std::free(text);
}

TEST(XmlFormat, ConversionsAreExpanded)
{
    TempDir dir;
    XmlPtr xml = load(dir, "<r><s n='x'><v>1</v><v>2</v></s><s n='y'><v>3</v><v>4</v></s></r>");
    ASSERT_TRUE(xml);
    int value = 0;
    // The path expands to /r/s[@n='y']/v[2], the second v of the second s, which is 4.
    EXPECT_EQ(PIQ_get_integer_value_from_xml(xml.get(), &value, "/r/s[@n='%s']/v[%d]", "y", 2), 0);
    EXPECT_EQ(value, 4);
    // Expands to /r/s/v and counts across both s elements, two v in each.
    EXPECT_EQ(PIQ_get_number_of_objects_from_xml(xml.get(), "/%c/%s/v", 'r', "s"), 4);
    char* text = nullptr;
    ASSERT_EQ(PIQ_get_string_value_from_xml(xml.get(), &text, "/r/s[%d]/@n", 1), 0);
    EXPECT_STREQ(text, "x");
    std::free(text);
    // A literal percent sign reaches XPath as one.
    EXPECT_EQ(PIQ_get_number_of_objects_from_xml(xml.get(), "/r/s[@n != '100%%']"), 2);
}

// A path far longer than any fixed buffer: a truncated one would not match
// (or would not parse), so success proves it went through whole.
TEST(XmlFormat, LongPathsAreNotTruncated)
{
    TempDir dir;
    // The third b carries the key without its final x, so a path that lost just that character
    // would find "no" instead of "yes".
    const std::string key(200000, 'k');
    XmlPtr xml = load(dir, "<a><b k='short'>no</b><b k='" + key + "x'>yes</b><b k='" + key + "'>no</b></a>");
    ASSERT_TRUE(xml);
    // Sends the long value through a "%s" conversion and turns the outcome into a string that can
    // be compared directly.
    auto by_argument = [&](const std::string& value) {
        char* text = nullptr;
        int r = PIQ_get_string_value_from_xml(xml.get(), &text, "/a/b[@k='%s']", value.c_str());
        std::string got = r == 0 ? text : "failure";
        // After a failure the pointer is still null, and free accepts null, so both outcomes share
        // this line.
        std::free(text);
        return got;
    };
    EXPECT_EQ(by_argument(key + "x"), "yes");
    // This value agrees with a stored key over its first 200000 characters and differs only in the
    // last, so a comparison cut short would wrongly match.
    EXPECT_EQ(by_argument(key + "y"), "failure");
    // The same with the long text in the format itself.
    std::string format = "/a/b[@k='" + key + "x']";
    EXPECT_EQ(describe(string_at(xml.get(), format.c_str())), describe(std::string("yes")));
    // Here the long path is the format itself, with no arguments after it. It holds no percent
    // sign, so it must come out of the expansion unchanged.
    EXPECT_EQ(PIQ_get_number_of_objects_from_xml(xml.get(), format.c_str()), 1);
}

// ---- Integer and real queries ----------------------------------------------

TEST(XmlInteger, WholeTextMustBeAnIntegerInRange)
{
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    // Blanks around the number and a single sign are accepted, and leading zeros do not matter.
    // The two limits of int are paired with their neighbours one step outside. 9223372036854775808
    // is one more than a signed 64-bit integer holds, so a conversion through a wider type must
    // notice its own overflow too.
    const std::vector<Case> cases = {
        {"42", 42},
        {" -7 ", -7},
        {"\n\t12\r\n", 12},
        {"+3", 3},
        {"007", 7},
        {"0", 0},
        {"-0", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"9223372036854775808", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"4 2", std::nullopt},
        {"3.0", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"12abc", std::nullopt},
        {"abc", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"١٢", std::nullopt},  // Arabic-Indic digits are not decimal digits here
    };
    TempDir dir;
    for (const Case& c : cases) {
        // Each text is tried as an element's content and as an attribute's value. The XML parser
        // turns line breaks and tabs in an attribute into spaces, so the same case can reach the
        // conversion with different blanks. Texts added to the table must not contain markup or an
        // apostrophe.
        XmlPtr xml = load(dir, std::string("<a><v>") + c.text + "</v><w k='" + c.text + "'/></a>");
        ASSERT_TRUE(xml) << c.text;
        for (const char* path : {"/a/v", "/a/w/@k"}) {
            // A start value that no case expects, so it reveals both a success that wrote nothing
            // and a failure that wrote something.
            int value = -12345;
            int r = PIQ_get_integer_value_from_xml(xml.get(), &value, path);
            if (c.expected) {
                EXPECT_EQ(r, 0) << "'" << c.text << "' at " << path;
                EXPECT_EQ(value, *c.expected) << "'" << c.text << "' at " << path;
            } else {
                EXPECT_NE(r, 0) << "'" << c.text << "' at " << path;
                EXPECT_EQ(value, -12345) << "'" << c.text << "': written on failure";
            }
        }
    }
}

TEST(XmlInteger, ElementWithChildrenAndMissingElement)
{
    TempDir dir;
    XmlPtr xml = load(dir, "<a><v>1<c>2</c>3</v><e/></a>");
    ASSERT_TRUE(xml);
    int value = 0;
    // The element's text is joined across its child, 1 then 2 then 3, before it is converted,
    // which gives 123.
    EXPECT_EQ(PIQ_get_integer_value_from_xml(xml.get(), &value, "/a/v"), 0);
    EXPECT_EQ(value, 123);
    // One known value covers the three failing calls that follow: a missing element, an empty one,
    // and an expression whose result is a number but not a node.
    value = 5;
    EXPECT_NE(PIQ_get_integer_value_from_xml(xml.get(), &value, "/a/missing"), 0);
    EXPECT_NE(PIQ_get_integer_value_from_xml(xml.get(), &value, "/a/e"), 0);
    EXPECT_NE(PIQ_get_integer_value_from_xml(xml.get(), &value, "count(/a/v)"), 0);
    EXPECT_EQ(value, 5);
}

TEST(XmlReal, WholeTextMustBeADecimalRealInRange)
{
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    // Overflow and underflow are told apart from mere loss of precision: 1e-310 lies below the
    // smallest normal double but can still be held, whereas 1e-400 would become zero and is
    // refused. Words and hexadecimal forms that strtod accepts, such as inf, nan and 0x1p3, are
    // refused as well.
    const std::vector<Case> cases = {
        {"3.5", 3.5},
        {"-2", -2.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"+0.25", 0.25},
        {"1e3", 1000.0},
        {" 6.02E23 ", 6.02e23},
        {"\n1.5e-3\t", 1.5e-3},
        {"-0.0", -0.0},
        {"1.7976931348623157e308", DBL_MAX},
        {"1e-310", 1e-310},  // subnormal, still held
        {"1e400", std::nullopt},
        {"-1e400", std::nullopt},
        {"1e-400", std::nullopt},
        {"inf", std::nullopt},
        {"-infinity", std::nullopt},
        {"nan", std::nullopt},
        {"NAN(1)", std::nullopt},
        {"0x1p3", std::nullopt},
        {"0x10", std::nullopt},
        {"3,5", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {".", std::nullopt},
        {"-.", std::nullopt},
        {"e5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1 2", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"3.5abc", std::nullopt},
    };
    TempDir dir;
    for (const Case& c : cases) {
        XmlPtr xml = load(dir, std::string("<a><v>") + c.text + "</v><w k='" + c.text + "'/></a>");
        ASSERT_TRUE(xml) << c.text;
        for (const char* path : {"/a/v", "/a/w/@k"}) {
            double value = -12345.0;
            int r = PIQ_get_double_value_from_xml(xml.get(), &value, path);
            if (c.expected) {
                EXPECT_EQ(r, 0) << "'" << c.text << "' at " << path;
                // Exact equality is intended: the text read at run time must give the same double
                // as the literal in the table.
                EXPECT_EQ(value, *c.expected) << "'" << c.text << "' at " << path;
                // -0.0 and 0.0 compare equal, so only the sign bit shows whether the minus sign of
                // "-0.0" was kept.
                EXPECT_EQ(std::signbit(value), std::signbit(*c.expected)) << c.text;
            } else {
                EXPECT_NE(r, 0) << "'" << c.text << "' at " << path;
                EXPECT_EQ(value, -12345.0) << "'" << c.text << "': written on failure";
            }
        }
    }
}

// A program that set a locale with a decimal comma still reads "3.5". When
// the system has no such locale, one is compiled for the test (localedef,
// from the locales package) and found through LOCPATH.
TEST(XmlReal, DecimalPointWhateverTheLocale)
{
    // With a null name setlocale only reports the current locale. Later calls may overwrite the
    // string it returns, so it is copied before any of them.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = previous ? previous : "C";
    TempDir locales;
    // Tries the names in turn and stops at the first that setlocale accepts. On success LC_NUMERIC
    // is already changed; a refused name leaves it as it was.
    auto try_comma_locale = [] {
        for (const char* name : {"fr_FR.UTF-8", "fr_FR.utf8", "de_DE.UTF-8", "de_DE.utf8"})
            if (std::setlocale(LC_NUMERIC, name)) return true;
        return false;
    };
    bool found = try_comma_locale();
    // Keeps the earlier LOCPATH. Empty at the end means that the variable was not set, or that it
    // was never touched, and it is then removed rather than set to an empty value.
    std::optional<std::string> saved_locpath;
    if (!found) {
        if (const char* l = std::getenv("LOCPATH")) saved_locpath = l;
        // The compiled locale is stored under the name fr_FR.UTF-8, the first one tried, so the
        // second attempt finds it once LOCPATH names its parent directory.
        std::string command = "localedef -i fr_FR -f UTF-8 '" + (locales.path() / "fr_FR.UTF-8").string() +
                              "' >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0) {
            setenv("LOCPATH", locales.path().string().c_str(), 1);
            found = try_comma_locale();
        }
    }
    ASSERT_TRUE(found) << "no locale with a decimal comma, and none could be made (package locales)";
    // Checks that the locale really has an effect: if printf still wrote 3.5, the queries below
    // would prove nothing about decimal commas.
    char printed[32];
    std::snprintf(printed, sizeof printed, "%.1f", 3.5);
    EXPECT_STREQ(printed, "3,5") << "the locale in use has no decimal comma";

    TempDir dir;
    XmlPtr xml = load(dir, "<a><v>3.5</v><w>3,5</w></a>");
    double value = 0;
    int r = PIQ_get_double_value_from_xml(xml.get(), &value, "/a/v");
    // Both queries write to the same variable, so the first result is set aside before the second
    // call.
    double read = value;
    // The comma form must be refused even while the current locale would accept it.
    int r_comma = PIQ_get_double_value_from_xml(xml.get(), &value, "/a/w");
    // The locale and LOCPATH are put back before the results are checked, so the tests that run
    // later start from the earlier settings.
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (saved_locpath)
        setenv("LOCPATH", saved_locpath->c_str(), 1);
    else
        unsetenv("LOCPATH");
    EXPECT_EQ(r, 0);
    EXPECT_EQ(read, 3.5);
    EXPECT_NE(r_comma, 0);
}

// ---- Counting -----------------------------------------------------------------

TEST(XmlCount, NumberOfNodesDesignated)
{
    struct Case {
        const char* path;
        int expected;
    };
    const std::vector<Case> cases = {
        {"/r/amis/ami", 4},
        {"/r/amis/ami[@sexe='femme']", 2},
        {"/r/amis/ami[@sexe='homme']", 1},
        {"/r/amis/ami[@sexe='autre']", 0},
        {"/r/amis/ami/@sexe", 3},
        {"/r/nothing", 0},
        {"//*", 6},
        {"/r/amis/ami[@sexe='femme'][2]", 1},
        {"/r/amis/ami[@sexe='femme'][3]", 0},
        {"count(/r/amis/ami)", 0},  // a number, not nodes
        {"/r/amis/[", 0},           // not XPath
        {"", 0},
    };
    TempDir dir;
    XmlPtr xml = load(dir,
                      "<r><amis><ami sexe='femme'>A</ami><ami sexe='homme'>B</ami>"
                      "<ami sexe='femme'>C</ami><ami>D</ami></amis></r>");
    ASSERT_TRUE(xml);
    for (const Case& c : cases)
        EXPECT_EQ(PIQ_get_number_of_objects_from_xml(xml.get(), "%s", c.path), c.expected) << c.path;
}

// ---- Null handles and null arguments ----------------------------------------------

TEST(XmlNull, NullDocumentPathAndOutParameters)
{
    // These three start values are compared only after both groups of failing calls, with a null
    // document and then with a null path, so a write by either group would show.
    char* text = nullptr;
    int integer = 9;
    double real = 9.0;
    EXPECT_EQ(PIQ_load_xml(nullptr), nullptr);
    EXPECT_NE(std::string(PIQ_get_last_error()), "");
    // Freeing a null handle must do nothing.
    PIQ_free_xml(nullptr);
    EXPECT_NE(PIQ_get_string_value_from_xml(nullptr, &text, "/a"), 0);
    EXPECT_NE(PIQ_get_integer_value_from_xml(nullptr, &integer, "/a"), 0);
    EXPECT_NE(PIQ_get_double_value_from_xml(nullptr, &real, "/a"), 0);
    // The count has no separate failure code, so a null document counts as no nodes.
    EXPECT_EQ(PIQ_get_number_of_objects_from_xml(nullptr, "/a"), 0);

    TempDir dir;
    XmlPtr xml = load(dir, "<a><i>4</i><d>2.5</d></a>");
    ASSERT_TRUE(xml);
    EXPECT_NE(PIQ_get_string_value_from_xml(xml.get(), &text, nullptr), 0);
    EXPECT_NE(PIQ_get_integer_value_from_xml(xml.get(), &integer, nullptr), 0);
    EXPECT_NE(PIQ_get_double_value_from_xml(xml.get(), &real, nullptr), 0);
    EXPECT_EQ(PIQ_get_number_of_objects_from_xml(xml.get(), nullptr), 0);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(integer, 9);
    EXPECT_EQ(real, 9.0);
    // A null out-parameter is not written; the answer still says whether
    // the value is there and of the right type.
    EXPECT_EQ(PIQ_get_string_value_from_xml(xml.get(), nullptr, "/a/i"), 0);
    // /a/i holds 4 and /a/d holds 2.5, so with no place to write, the integer query must still
    // convert the text: it accepts the first and refuses the second.
    EXPECT_EQ(PIQ_get_integer_value_from_xml(xml.get(), nullptr, "/a/i"), 0);
    EXPECT_NE(PIQ_get_integer_value_from_xml(xml.get(), nullptr, "/a/d"), 0);
    EXPECT_EQ(PIQ_get_double_value_from_xml(xml.get(), nullptr, "/a/d"), 0);
    EXPECT_NE(PIQ_get_string_value_from_xml(xml.get(), nullptr, "/a/missing"), 0);
}

// ---- Loading ----------------------------------------------------------------------

TEST(XmlLoad, UnreadableOrMalformedDocumentsGiveNull)
{
    TempDir dir;
    // A directory exists under its path but holds no document to parse, which is a different
    // failure from a missing file.
    fs::create_directory(dir.path() / "a_directory");
    struct Case {
        const char* what;
        std::string path;
    };
    // The files are written while the table is built and exist side by side, so each needs its own
    // name. In the bad UTF-8 case, C3 announces a two-byte character but 28 is not a continuation
    // byte. The character 01 is a control character that XML 1.0 does not allow.
    const std::vector<Case> cases = {
        {"missing file", (dir.path() / "missing.xml").string()},
        {"directory", (dir.path() / "a_directory").string()},
        {"empty file", dir.write("empty.xml", "")},
        {"blanks only", dir.write("blank.xml", "  \n ")},
        {"unclosed element", dir.write("unclosed.xml", "<a><b>x</a>")},
        {"two roots", dir.write("two.xml", "<a/><b/>")},
        {"text only", dir.write("text.xml", "just text")},
        {"bad character", dir.write("bad.xml", std::string("<a>\x01</a>"))},
        {"bad UTF-8", dir.write("utf8.xml", std::string("<a>\xc3\x28</a>"))},
        {"undefined entity", dir.write("entity.xml", "<a>&nope;</a>")},
        {"empty path", ""},
    };
    for (const Case& c : cases) {
        // A new capture for each case ties any printed message to the document that caused it.
        StderrCapture err;
        PIQ_Xml xml = PIQ_load_xml(c.path.c_str());
        std::string printed = err.text();
        EXPECT_EQ(xml, nullptr) << c.what;
        // Does nothing in the expected case, where the handle is null, and releases the document
        // if one was loaded after all.
        PIQ_free_xml(xml);
        EXPECT_EQ(printed, "") << c.what << ": libxml2 printed its message";
        // The reason is read after the call that frees a null handle, so that call must leave the
        // last error in place.
        std::string reason = PIQ_get_last_error();
        EXPECT_NE(reason.find(c.path), std::string::npos) << c.what << ": " << reason;
    }
}

TEST(XmlLoad, QueriesAndFailuresPrintNothing)
{
    TempDir dir;
    XmlPtr xml = load(dir, "<a><b>x</b></a>");
    ASSERT_TRUE(xml);
    // The capture starts once the document is loaded, so it covers just the queries.
    StderrCapture err;
    char* text = nullptr;
    int integer = 0;
    // The paths fail at different stages: some do not parse, while $undefined and /p:a are well
    // formed but name a variable and a prefix that nobody declared.
    for (const char* path : {"/a/[", "///", "/a/b[", "foo(", "/a/b[@k=", "$undefined", "1 div", "/p:a"}) {
        EXPECT_NE(PIQ_get_string_value_from_xml(xml.get(), &text, "%s", path), 0) << path;
        EXPECT_EQ(PIQ_get_number_of_objects_from_xml(xml.get(), "%s", path), 0) << path;
    }
    // The path is valid and finds "x"; here it is the conversion to an integer that fails.
    EXPECT_NE(PIQ_get_integer_value_from_xml(xml.get(), &integer, "/a/b"), 0);
    EXPECT_EQ(err.text(), "");
    EXPECT_NE(std::string(PIQ_get_last_error()), "");
}

namespace {
// Its error parameter takes the header's type (constant from libxml2 2.12 on).
const xmlStructuredErrorFunc program_handler = [](void* counter, auto) { ++*static_cast<int*>(counter); };
}  // namespace

// The library borrows libxml2's error handlers only while it works: a
// handler that the program (or another part of the library) installed is
// there again afterwards, and has not been called for the library's errors.
TEST(XmlLoad, ErrorHandlersOfOthersAreRestored)
{
    int calls = 0;
    // The address of calls goes in as the handler's context, so each call of program_handler adds
    // one to it.
    xmlSetStructuredErrorFunc(&calls, program_handler);
    TempDir dir;
    // An unclosed element, then a valid document, then a broken path: together they exercise the
    // handlers through a failed load, a successful one and a failed query.
    EXPECT_EQ(PIQ_load_xml(dir.write("bad.xml", "<a>").c_str()), nullptr);
    XmlPtr xml = load(dir, "<a/>");
    EXPECT_EQ(PIQ_get_number_of_objects_from_xml(xml.get(), "/a/["), 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(xmlStructuredError, program_handler);
    // The context must come back together with the function, since program_handler writes through
    // whatever pointer it is given.
    EXPECT_EQ(xmlStructuredErrorContext, &calls);
    // calls is a local variable, and the installed handler would otherwise keep a pointer to it
    // after the test returns.
    xmlSetStructuredErrorFunc(nullptr, nullptr);
}

// ---- Hostile documents ----------------------------------------------------------

// Documents that try to pull in a local file, through every way XML
// offers: the file's content must never come out of any query.
TEST(XmlSafety, ExternalContentIsNeverRead)
{
    TempDir dir;
    const std::string secret = "TOP-SECRET-4242";
    // Written to the directory where load puts the documents, so a relative name such as
    // 'secret.txt' would reach a real file if the library followed it.
    std::string secret_file = dir.write("secret.txt", secret);
    // Two ways for this DTD to leak: the entity through &leak; and the default value through an
    // attribute k that the documents do not write themselves.
    std::string secret_dtd = dir.write("secret.dtd",
                                       "<!ENTITY leak '" + secret + "'>\n"
                                       "<!ATTLIST a k CDATA '" + secret + "'>\n");
    // Refusing a document is right when it relies on what is not read; an
    // entity left undeclared after an unread parameter entity is an error for
    // libxml2 2.9 and is dropped by 2.15: either way nothing leaks.
    enum Loads { refused, loads, either };
    struct Case {
        std::string document;
        Loads outcome;
    };
    const std::vector<Case> cases = {
        // General external entity, by absolute URL and by relative name.
        {"<!DOCTYPE a [<!ENTITY x SYSTEM 'file://" + secret_file + "'>]><a><b>before&x;after</b></a>", loads},
        {"<!DOCTYPE a [<!ENTITY x SYSTEM 'secret.txt'>]><a><b>before&x;after</b></a>", loads},
        {"<!DOCTYPE a [<!ENTITY x SYSTEM '" + secret_file + "'>]><a k='&x;'><b>before&x;after</b></a>", refused},
        // Parameter entity bringing in declarations: the entity stays undefined.
        {"<!DOCTYPE a [<!ENTITY % p SYSTEM 'secret.dtd'> %p;]><a><b>before&leak;after</b></a>", either},
        {"<!DOCTYPE a [<!ENTITY % p SYSTEM 'secret.dtd'> %p;]><a><b>beforeafter</b></a>", loads},
        // External DTD subset, with an entity and an attribute default.
        {"<!DOCTYPE a SYSTEM 'secret.dtd'><a><b>before&leak;after</b></a>", loads},
        // An internal entity that refers to an external one.
        {"<!DOCTYPE a [<!ENTITY x SYSTEM 'secret.txt'><!ENTITY y '&x;'>]><a><b>before&y;after</b></a>", loads},
        // XInclude.
        {"<a xmlns:xi='http://www.w3.org/2001/XInclude'><b>before<xi:include href='secret.txt' "
         "parse='text'/>after</b></a>",
         loads},
    };
    for (const Case& c : cases) {
        const std::string& document = c.document;
        StderrCapture err;
        XmlPtr xml = load(dir, document);
        // The documents marked either may load or not, but when one does load it goes through the
        // same checks as the others.
        if (c.outcome != either) {
            EXPECT_EQ(bool(xml), c.outcome == loads) << document << ": " << PIQ_get_last_error();
        }
        if (xml) {
            // The queries look at the root, at b, and at text and attributes wherever they stand.
            // A path that finds nothing is fine; a text that contains the secret is not.
            for (const char* path : {"/a", "/a/b", "/a/@k", "//text()", "//@*"}) {
                auto text = string_at(xml.get(), path);
                if (text) {
                    EXPECT_EQ(text->find(secret), std::string::npos) << document << " at " << path;
                }
            }
            // The document's own text is there; the reference adds nothing.
            EXPECT_EQ(describe(string_at(xml.get(), "/a/b")), describe(std::string("beforeafter"))) << document;
            // No attribute defaults from a DTD.
            EXPECT_EQ(PIQ_get_number_of_objects_from_xml(xml.get(), "/a/@k"), 0) << document;
        }
        EXPECT_EQ(err.text(), "") << document;
    }
}

// Declared entities are not expanded; a document that multiplies them
// (the "billion laughs") is either refused or read without expanding.
TEST(XmlSafety, EntitiesAreNotExpanded)
{
    TempDir dir;
    XmlPtr xml = load(dir, "<!DOCTYPE a [<!ENTITY i 'inner'>]><a>x&i;y</a>");
    ASSERT_TRUE(xml);
    // The reference adds nothing to the text: what remains is the x before it and the y after it,
    // without 'inner'.
    EXPECT_EQ(describe(string_at(xml.get(), "/a")), describe(std::string("xy")));

    // Each level refers ten times to the one before: l1 stands for 10 copies of 'ha', l2 for 100,
    // and l30 for 10 to the power 30. The file itself stays small because its length grows by a
    // fixed step per level.
    std::string laughs = "<!DOCTYPE a [<!ENTITY l0 'ha'>";
    for (int i = 1; i <= 30; ++i)
        laughs += "<!ENTITY l" + std::to_string(i) + " '" +
                  [&] {
                      // Builds one entity's value; for i = 1 it is &l0; written ten times.
                      std::string s;
                      for (int k = 0; k < 10; ++k) s += "&l" + std::to_string(i - 1) + ";";
                      return s;
                  }() +
                  "'>";
    laughs += "]><a>&l30;</a>";
    StderrCapture err;
    XmlPtr bomb = load(dir, laughs);
    if (bomb) {
        auto text = string_at(bomb.get(), "/a");
        ASSERT_TRUE(text);
        // Far below what expansion would give: three levels alone make 2000 characters.
        EXPECT_LT(text->size(), 1000u);
    }
    EXPECT_EQ(err.text(), "");
}

TEST(XmlSafety, DeepNestingIsRefusedWithoutCrashing)
{
    TempDir dir;
    // Builds depth elements inside one another with the text in the innermost; nested(2) is
    // <e><e>deep</e></e>.
    auto nested = [](int depth) {
        std::string s;
        for (int i = 0; i < depth; ++i) s += "<e>";
        s += "deep";
        for (int i = 0; i < depth; ++i) s += "</e>";
        return s;
    };
    // Within the limit: read normally, the deepest text included.
    XmlPtr fine = load(dir, nested(200));
    ASSERT_TRUE(fine);
    EXPECT_EQ(PIQ_get_number_of_objects_from_xml(fine.get(), "//e"), 200);
    // The outermost element's text includes that of its descendants, so the text 200 levels down
    // is reached from the top.
    EXPECT_EQ(describe(string_at(fine.get(), "/e")), describe(std::string("deep")));
    std::string path;
    // Two hundred steps of /e lead to the innermost element itself, so a long path is evaluated as
    // well as a deep document.
    for (int i = 0; i < 200; ++i) path += "/e";
    EXPECT_EQ(describe(string_at(fine.get(), path.c_str())), describe(std::string("deep")));

    // 300 is not far above the depth that was accepted, and 100000 is deep enough to exhaust the
    // stack of code that recursed once per element. Both must end in an ordinary refusal.
    for (int depth : {300, 100000}) {
        StderrCapture err;
        XmlPtr deep = load(dir, nested(depth));
        EXPECT_FALSE(deep) << depth;
        EXPECT_EQ(err.text(), "") << depth;
        // The reason must name the file; doc.xml is the name that load uses by default.
        EXPECT_NE(std::string(PIQ_get_last_error()).find("doc.xml"), std::string::npos);
    }
}

TEST(XmlSafety, HugeTextIsRefused)
{
    TempDir dir;
    StderrCapture err;
    // The two sizes lie on either side of libxml2's default limit of ten million bytes for a
    // single text: one million must load, eleven million must be refused, and neither may print
    // anything.
    XmlPtr small = load(dir, "<a>" + std::string(1000000, 'x') + "</a>");
    ASSERT_TRUE(small);
    XmlPtr huge = load(dir, "<a>" + std::string(11000000, 'x') + "</a>");
    EXPECT_FALSE(huge);
    EXPECT_EQ(err.text(), "");
}
