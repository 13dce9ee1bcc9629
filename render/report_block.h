#pragma once
// The blocks that frames leave in the report pane, all composed here by one
// builder (ReportBlock). A block opens with the separator; each part after it
// is a text ended by a line feed:
//
//   frame sent or received     separator | marker, frame | dump (a message's)
//   received, did not decode   separator | "<< ", frame | error object
//   message that did not encode separator | error object | dump
//   a line of Parse            separator | line | dump or error object | separator | ""
//   a line of Send             separator | "" | ">> ", line | dump | error object | separator | ""
//
// (The line of Send has a dump, an error object, both or neither.)

#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

#include "protocol/message.h"
#include "render/exception.h"

namespace Zuno {

// The line that opens every block: 124 '/' characters.
const std::string& reportSeparator();

class ReportBlock {
public:
    // The separator and its line feed.
    ReportBlock();

    // `marker` (">> " sent, "<< " received, "" for a line of Parse) and the
    // frame's text: a typed line as it was prepared.
    ReportBlock& frame(const std::string& marker, const std::string& frameText);
    // `marker` and the frame as upper-case byte pairs, one blank between them.
    ReportBlock& frame(const std::string& marker, const std::vector<uint8_t>& bytes);
    // A text of its own (a dump); "" gives an empty line.
    ReportBlock& text(const std::string& part);
    // The error object's text.
    ReportBlock& error(const ZunoException& error);
    // The error object of a codec's code, with its text in the error table.
    ReportBlock& error(int code);
    // The end of an analyser's block: the separator again and an empty line.
    ReportBlock& close();

    std::string take() { return std::move(block_); }

private:
    std::string block_;
};

// A frame sent or received: `marker` (">> " sent, "<< " received) and the
// frame, then the message's dump when there is a message.
std::string reportBlock(const std::string& marker, const std::vector<uint8_t>& frame, ZunoMSG* message);

// A frame of a known class that did not decode: `marker` and the frame, then
// the error object of `result` in place of a dump of fields it never filled.
// A codec's result (codecError) shows its code and its text in the error
// table, as every block does; a result of another category, its value and
// that category's message.
std::string frameErrorBlock(const std::string& marker, const std::vector<uint8_t>& frame,
                            const std::error_code& result);

// A message whose encode gave `code`, in place of the sent-frame block: the
// error object and the message's dump.
std::string encodeErrorBlock(int code, const std::string& dump);

} // namespace Zuno
