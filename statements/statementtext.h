// A statement file's bytes as the readers take them: UTF-16 (either byte
// order, with its mark or without) as UTF-8 with its mark, and every line end
// (CR LF, LF, or CR alone as old Mac files and some accounting exports write)
// as LF. Text that is neither UTF-8 nor Windows-1252 (runs of letters beyond
// ASCII, as East Asian and Cyrillic code pages write every word, where
// Windows-1252 has one now and then) has those letters as "?", and
// `encodingUnknown` says so, rather than showing them garbled.
#pragma once

#include <string>
#include <string_view>

std::string StatementText(std::string_view bytes, bool& encodingUnknown);

constexpr char kUnknownEncodingNote[] = "The file's encoding is unknown: letters other than A to Z show as \"?\".";
