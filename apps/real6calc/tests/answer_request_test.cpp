/*
 * Checks answer_request against tables of request lines. One table fixes the answer and outcome of
 * each line, the other the exact reason text that append_invalid_reason makes from what
 * answer_request reported. Both are compared as whole strings, so a change of wording, spacing or
 * digit case in the output shows up as a failure.
 */
#include <gtest/gtest.h>

#include <string>

#include "real6calc/answer_request.h"

namespace {

using enum RequestOutcome;

// One line and what it must give. The outcome defaults to ANSWERED, which includes the "error 200"
// and "error 205" answers: those lines are well formed and only their calculation fails.
struct ProtocolCase {
  std::string line;
  std::string answer;  // without the LF; empty for silent lines
  RequestOutcome outcome = ANSWERED;
};

// Exactly REQUEST_LINE_MAX characters with the '#', so it is still a silent comment; one more 'x'
// makes it invalid. It must stay defined above the tables that use it, as objects in one file are
// initialized in order.
const std::string LONGEST_COMMENT = "#" + std::string(REQUEST_LINE_MAX - 1, 'x');

// Neighbouring cases often mark the two sides of a limit: mul10 takes FC0000000000 but not
// FD0000000000, and decimals of 32767 but not 32768. The generator cases chain: the first "normal"
// ends with state 798C1A94, which the second takes as its seed. The case with a NUL inside gives
// its length, 30, because a string built from the bare literal would end at the NUL and test a
// shorter line.
const ProtocolCase CASES[] = {
    // arithmetic
    {"add 810000000000 810000000000", "820000000000"},
    {"sub 810000000000 5a0000000000", "80FEFFFFFF7F"},
    {"mul 870000000048 840000000020", "8A000000007A"},
    {"div 810000000000 820000000040", "7FAAAAAAAA2A"},
    {"div 810000000000 000000000000", "error 200"},
    {"div 000000000000 000000000000", "error 200"},
    {"add FFFFFFFFFF7F FFFFFFFFFF7F", "error 205"},
    {"mul FF0000000000 810000000000", "error 205"},
    {"add 000102030485 000000000000", "000102030485"},  // a zero keeps its junk
    {"add 810000000000 000102030485", "810000000000"},
    {"mul10 7DCCCCCCCC4C", "80FFFFFFFF7F"},
    {"mul10 810000000000", "840000000020"},
    {"mul10 810000000080", "840000000020"},  // negative: 10 * |a|
    {"mul10 000102030485", "000102030485"},
    {"mul10 FC0000000000", "FF0000000020"},
    {"mul10 FD0000000000", "invalid", INVALID},  // tenfold out of range
    // text and field
    {"text 8738F0EC7E1D 2", "\"78.75\""},
    {"text 8738f0ec7e1d 2", "\"78.75\""},
    {"text 000000000080 2", "\"-0.00\""},
    {"text 000000000000 -2", "\" 0.0E+00\""},
    {"text 8738F0EC7E1D +2", "\"78.75\""},
    {"text 8738F0EC7E1D -32768", "\" 7.8747901446E+01\""},
    {"text 8738F0EC7E1D 32767", "\"78.74790144600\""},
    {"field 8738F0EC7E1D 6 2", "\" 78.75\""},
    {"field 8738F0EC7E1D 10 2", "\"     78.75\""},
    {"field 8738F0EC7E1D -3 2", "\"78.75\""},
    {"field 8738F0EC7E1D 0 -1", "\" 7.9E+01\""},
    {"field 8738F0EC7E1D 70 2", "\"" + std::string(65, ' ') + "78.75\""},
    // generator
    {"random 00000000", "610000000000 00000001"},
    {"random 00000001", "7C0060408800 08088406"},
    {"random 26b05733", "000000000000 00000000"},
    {"random 4D60AE66", "8000FFFFFF7F FFFFFFFF"},
    {"normal 870000000048 840000000020 00000000", "8738F0EC7E1D 798C1A94"},
    {"normal 870000000048 840000000020 798C1A94", "87789CB95F4C 4E800B68"},
    {"normal 870000000048 FFFFFFFFFF7F 00000000", "error 205"},
    // tolerated
    {"add 810000000000 810000000000\r", "820000000000"},
    // silent
    {"", "", SILENT},
    {"   ", "", SILENT},
    {"\r", "", SILENT},
    {"# a comment", "", SILENT},
    {"#add 810000000000 810000000000", "", SILENT},
    {LONGEST_COMMENT, "", SILENT},
    // invalid
    {LONGEST_COMMENT + "x", "invalid", INVALID},
    {"add 810000000000", "invalid", INVALID},
    {"add 810000000000 810000000000 810000000000", "invalid", INVALID},
    {"add 810000000000  810000000000", "invalid", INVALID},
    {" add 810000000000 810000000000", "invalid", INVALID},
    {"add 810000000000 810000000000 ", "invalid", INVALID},
    {"add\t810000000000 810000000000", "invalid", INVALID},
    {"add 81000000000 810000000000", "invalid", INVALID},
    {"add 8100000000000 810000000000", "invalid", INVALID},
    {"add 81000000000G 810000000000", "invalid", INVALID},
    {"add 0x8100000000 810000000000", "invalid", INVALID},
    {"ADD 810000000000 810000000000", "invalid", INVALID},
    {"pow 810000000000 810000000000", "invalid", INVALID},
    {"add", "invalid", INVALID},
    {"text 8738F0EC7E1D 32768", "invalid", INVALID},
    {"text 8738F0EC7E1D -32769", "invalid", INVALID},
    {"text 8738F0EC7E1D 99999999999999999999", "invalid", INVALID},
    {"text 8738F0EC7E1D -", "invalid", INVALID},
    {"text 8738F0EC7E1D --2", "invalid", INVALID},
    {"text 8738F0EC7E1D 2.0", "invalid", INVALID},
    {"field 8738F0EC7E1D 6", "invalid", INVALID},
    {"random 0000000", "invalid", INVALID},
    {"random 000000000", "invalid", INVALID},
    {"normal 870000000048 840000000020", "invalid", INVALID},
    {"add 810000000000 810000000000\r\r", "invalid", INVALID},
    {std::string("add 810000000000\0 810000000000", 30), "invalid", INVALID},
};

TEST(AnswerRequest, Protocol) {
  std::string out;
  for (const ProtocolCase& c : CASES) {
    // Text already in the string must survive, which shows that the answer is appended and does
    // not replace it.
    out = "previous\n";
    RequestOutcome outcome = answer_request(c.line, out);
    EXPECT_EQ(outcome, c.outcome) << c.line;
    // A silent line adds nothing at all, not even an LF, so an empty answer must not become an
    // empty line.
    std::string want = "previous\n" + (c.answer.empty() ? "" : c.answer + "\n");
    EXPECT_EQ(out, want) << c.line;
  }
}

// An invalid line and the whole reason expected for it, without an LF.
struct ReasonCase {
  std::string line;
  std::string reason;
};

// Some lines have more than one fault and so fix which is told first. The overlong comment is
// reported for its length although it starts with '#'. "mul10 1 2 3 4 5 6" is reported for its
// number of fields, although none of them is a value. A tab does not separate fields, so the line
// with one is an unknown request as a whole, with the tab shown as \x09.
const ReasonCase REASON_CASES[] = {
    {LONGEST_COMMENT + "x", "line longer than 256 characters"},
    {" add 810000000000 810000000000", "empty field: fields are separated by single spaces"},
    {"add 810000000000  810000000000", "empty field: fields are separated by single spaces"},
    {"add 810000000000 810000000000 ", "empty field: fields are separated by single spaces"},
    {"pow 810000000000 810000000000", "unknown request \"pow\""},
    {"ADD 810000000000 810000000000", "unknown request \"ADD\""},
    {"add\t810000000000\x1b[2J", "unknown request \"add\\x09810000000000\\x1b[2J\""},
    {"pow\xc3\xa9\\", "unknown request \"pow\xc3\xa9\\\""},  // shown as file names are
    {"add", "add takes 2 fields, not 0"},
    {"add 810000000000 810000000000 810000000000", "add takes 2 fields, not 3"},
    {"mul10 1 2 3 4 5 6", "mul10 takes 1 field, not 6"},
    {"field 8738F0EC7E1D 6", "field takes 3 fields, not 2"},
    {"add 81 810000000000", "add: field 1 \"81\" is not a value (12 hex digits)"},
    {"div 810000000000 81000000000G", "div: field 2 \"81000000000G\" is not a value (12 hex digits)"},
    {"normal 870000000048 840000000020 0000000", "normal: field 3 \"0000000\" is not a seed (8 hex digits)"},
    {"random 000000000", "random: field 1 \"000000000\" is not a seed (8 hex digits)"},
    {"text 8738F0EC7E1D 32768",
     "text: field 2 \"32768\" is not decimals (an integer in -32768..32767)"},
    {"field 8738F0EC7E1D -32769 2",
     "field: field 2 \"-32769\" is not a width (an integer in -32768..32767)"},
    {"field 8738F0EC7E1D 6 2.0",
     "field: field 3 \"2.0\" is not decimals (an integer in -32768..32767)"},
    {"mul10 FD0000000000", "mul10: ten times \"FD0000000000\" is beyond the range of a value"},
};

TEST(AnswerRequest, InvalidLineTellsWhy) {
  for (const ReasonCase& c : REASON_CASES) {
    std::string out;
    // Both start fresh for each case, so a reason cannot be left over from the case before.
    InvalidRequest why;
    EXPECT_EQ(answer_request(c.line, out, why), INVALID) << c.line;
    EXPECT_EQ(out, "invalid\n") << c.line;
    std::string reason;
    append_invalid_reason(reason, why);
    EXPECT_EQ(reason, c.reason) << c.line;
  }
  // An answered line leaves no reason behind from an earlier one.
  std::string out;
  // This time the same object serves two calls: "pow" fills in a reason, and the valid line after
  // it must set it back to NONE. Otherwise a caller that reuses the object could report an old
  // fault.
  InvalidRequest why;
  answer_request("pow", out, why);
  EXPECT_EQ(answer_request("mul10 810000000000", out, why), ANSWERED);
  EXPECT_EQ(why.reason, InvalidReason::NONE);
}

// A width at the top of its range must come out in full, neither cut nor limited to some smaller
// buffer.
TEST(AnswerRequest, WidestFieldIsWrittenWhole) {
  std::string out;
  // Stops the test here on any other outcome, since the substr below throws if the output is
  // shorter than 8 characters.
  ASSERT_EQ(answer_request("field 8738F0EC7E1D 32767 2", out), ANSWERED);
  // The opening quote, 32767 characters of field, the closing quote and the LF: 32770 in all.
  EXPECT_EQ(out.size(), 1 + 32767 + 1 + 1u);
  // The last 8 characters are one space of padding, the five of 78.75, the quote and the LF, so
  // the number stands at the right.
  EXPECT_EQ(out.substr(out.size() - 8), " 78.75\"\n");
}

}  // namespace
