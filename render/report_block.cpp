/*
 * ReportBlock builds the report-pane text: its constructor writes the opening separator, each
 * chained call appends one line ended by a line feed, and take() hands the string over. The free
 * functions below assemble the fixed block shapes from those calls.
 */
#include "render/report_block.h"

#include "protocol/helpers.h"

namespace Zuno {

const std::string& reportSeparator() {
    static const std::string line(124, '/');
    return line;
}

ReportBlock::ReportBlock() {
    // Reserving 256 characters only avoids early regrowth; longer blocks still grow as needed.
    block_.reserve(256);
    block_ += reportSeparator();
    block_ += '\n';
}

ReportBlock& ReportBlock::frame(const std::string& marker, const std::string& frameText) {
    block_ += marker;
    block_ += frameText;
    block_ += '\n';
    return *this;
}

ReportBlock& ReportBlock::frame(const std::string& marker, const std::vector<uint8_t>& bytes) {
    return frame(marker, toHex(bytes, 0, bytes.size(), " "));
}

ReportBlock& ReportBlock::text(const std::string& part) {
    block_ += part;
    block_ += '\n';
    return *this;
}

ReportBlock& ReportBlock::error(const ZunoException& error) { return text(error.toString()); }

ReportBlock& ReportBlock::error(int code) { return error(ZunoException(code, ZunoException::messageOf(code))); }

ReportBlock& ReportBlock::close() {
    block_ += reportSeparator();
    block_ += "\n\n";
    return *this;
}

std::string reportBlock(const std::string& marker, const std::vector<uint8_t>& frame, ZunoMSG* message) {
    ReportBlock block;
    block.frame(marker, frame);
    if (message)
        block.text(message->toString());
    return block.take();
}

std::string frameErrorBlock(const std::string& marker, const std::vector<uint8_t>& frame,
                            const std::error_code& result) {
    ReportBlock block;
    block.frame(marker, frame);
    // A codec's code goes through error(int), so its text is the error table's row: codecError(-3)
    // shows code -3 with messageOf(-3). A value of any other category shows that category's own
    // message instead.
    if (result.category() == codecErrorCategory())
        block.error(result.value());
    else
        block.error(ZunoException(result.value(), result.message()));
    return block.take();
}

std::string encodeErrorBlock(int code, const std::string& dump) {
    return ReportBlock().error(code).text(dump).take();
}

} // namespace Zuno
