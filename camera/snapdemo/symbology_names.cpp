/*
 * Turns the one-character code ID of a decoded symbol into a name to display. The lookup walks a
 * constant table from the top and compares case-sensitively, so 'z' gives Aztec and 'Z' gives
 * Mesa.
 */
#include "camera/snapdemo/symbology_names.h"

#include <algorithm>

namespace reader {
namespace {

struct Row {
  char16_t code_id;
  std::u16string_view name;
};

// For the imagers of all models. Where symbologies share an ID, the first is shown.
constexpr Row kNames[] = {
    {u'z', u"Aztec"},    {u'Z', u"Mesa"},          {u'a', u"Codabar"},      {u'h', u"Code11"},
    {u'j', u"Code128"},  {u'I', u"EAN128"},        {u'b', u"Code39"},       {u'l', u"Code49"},
    {u'i', u"Code93"},   {u'y', u"RSS/Composite"}, {u'w', u"DataMatrix"},   {u'd', u"EAN/JAN"},
    {u'e', u"ITF"},      {u'x', u"MaxiCode"},      {u'R', u"Micro PDF"},    {u'r', u"PDF417"},
    {u'P', u"Postnet"},  {u'O', u"OCR"},           {u's', u"QR Code"},      {u'y', u"RSS/Composite"},
    {u'c', u"UPC-A"},    {u'j', u"ISBT"},          {u'B', u"BPO"},          {u'C', u"Can Post"},
    {u'A', u"Aus Post"}, {u'f', u"IATA"},          {u'q', u"Codablock"},    {u'J', u"Jan Post"},
    {u'L', u"Planet"},   {u'K', u"Dutch Post"},    {u'g', u"MSI"},          {u'T', u"TLC39"},
    {u'=', u"TRIOPTIC"}, {u'<', u"Code32"},        {u'f', u"Standard2of5"}, {u'm', u"Matrix 2of5"},
    {u'n', u"Plessey"},  {u'Q', u"China Post"},    {u'?', u"Korea Post"},   {u't', u"Telepen"},
    {u'o', u"Code16k"},  {u'W', u"Posi Code"},     {u'c', u"Coupon Code"},  {u'D', u"EAN/JAN"},
    {u'E', u"UPC-E"},
};

}  // namespace

// The view points into a string literal, so callers may keep it for as long as the program runs.
std::u16string_view SymbologyName(char16_t code_id) {
  // The order of rows decides between duplicates: 'j' gives Code128 because that row stands before
  // ISBT, and 'f' gives IATA, not Standard2of5.
  const auto row = std::ranges::find(kNames, code_id, &Row::code_id);
  return row != std::end(kNames) ? row->name : u"";
}

}  // namespace reader
