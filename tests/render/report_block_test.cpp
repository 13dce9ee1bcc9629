#include <gtest/gtest.h>

#include <string>
#include <system_error>

#include "render/report_block.h"
#include "protocol/login.h"
#include "support/test_util.h"

namespace {

TEST(ReportBlock, SeparatorMarkerFrameAndDump) {
    const std::vector<uint8_t> frame = zt::bytes("78 78 05 01 00 01 D9 DC 0D 0A");
    Zuno::ZunoLoginResp reply;
    ASSERT_EQ(reply.decode(frame), 0);
    const std::string separator(124, '/');
    EXPECT_EQ(Zuno::reportBlock("<< ", frame, &reply),
              separator + "\n<< 78 78 05 01 00 01 D9 DC 0D 0A\n" +
                  zt::readTestFile("golden/login_reply_block.txt") + "\n");
    // A frame without a message object has no dump line.
    EXPECT_EQ(Zuno::reportBlock(">> ", frame, nullptr), separator + "\n>> 78 78 05 01 00 01 D9 DC 0D 0A\n");
    EXPECT_EQ(Zuno::reportSeparator(), separator);
}

// Where a dump cannot be, the error object stands: after the frame of a
// frame that did not decode, before the dump of a message that did not encode.
TEST(ReportBlock, ErrorObjectInPlaceOfTheDumpOrTheFrame) {
    const std::vector<uint8_t> frame = zt::bytes("78 78 05 13 00 08 00 00 0D 0A");
    const std::string separator(124, '/');
    const std::string crcError = "\"exception\" : { \n     \"code\" : -3,\n     \"message\" : \"校验码错误\"\n}";
    EXPECT_EQ(Zuno::frameErrorBlock("<< ", frame, Zuno::codecError(Zuno::kErrCrc)),
              separator + "\n<< 78 78 05 13 00 08 00 00 0D 0A\n" + crcError + "\n");
    EXPECT_EQ(Zuno::encodeErrorBlock(Zuno::kErrCrc, "{ dump }"), separator + "\n" + crcError + "\n{ dump }\n");
}

// A reader's own result, beside the codec's.
class ReadCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "read"; }
    std::string message(int) const override { return "no class"; }
};

// The error object shows what the result's category means by its code: the
// codec's the error table's text (none where the table has no row), another
// category its own message, whatever codec code shares its value.
TEST(ReportBlock, FrameErrorObjectOfEachCategory) {
    static const ReadCategory readCategory;
    const struct {
        std::error_code result;
        const char* object;
    } cases[] = {
        {Zuno::codecError(Zuno::kErrStopBytes), "\"code\" : -2,\n     \"message\" : \"停止位错误\""},
        {Zuno::codecError(3), "\"code\" : 3,\n     \"message\" : \"Data Pack Header error\""},
        {Zuno::codecError(-12345), "\"code\" : -12345,\n     \"message\" : \"\""},
        {std::error_code(3, readCategory), "\"code\" : 3,\n     \"message\" : \"no class\""},
    };
    const std::vector<uint8_t> frame = zt::bytes("78 78 05 13 00 08 00 00 0D 0A");
    for (const auto& c : cases)
        EXPECT_EQ(Zuno::frameErrorBlock("<< ", frame, c.result),
                  std::string(124, '/') + "\n<< 78 78 05 13 00 08 00 00 0D 0A\n\"exception\" : { \n     " + c.object +
                      "\n}\n")
            << c.object;
}

// The analyser's blocks: a line as typed, an empty line before Send's, and
// the separator again with an empty line at the end.
TEST(ReportBlock, BuilderPutsEachPartOnItsLine) {
    const std::string separator(124, '/');
    EXPECT_EQ(Zuno::ReportBlock().frame("", "7878").text("{ dump }").close().take(),
              separator + "\n7878\n{ dump }\n" + separator + "\n\n");
    EXPECT_EQ(Zuno::ReportBlock().text("").frame(">> ", "7878").error(Zuno::ZunoException(4, "Stop bit error")).close().take(),
              separator + "\n\n>> 7878\n\"exception\" : { \n     \"code\" : 4,\n     \"message\" : \"Stop bit error\"\n}\n" +
                  separator + "\n\n");
}

} // namespace
