// Standard base64, for binary fields of text files.
#pragma once

#include <string>

std::string EncodeBase64(const std::string& bytes);
// Fails on any character outside the alphabet or a malformed length.
bool DecodeBase64(const std::string& text, std::string& bytes);
