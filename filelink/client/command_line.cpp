#include "filelink/client/command_line.h"

#include <algorithm>

#include "filelink/client/link_option.h"
#include "filelink/engine/paths.h"
#include "platform/base/text.h"

namespace nexor {
namespace {

constexpr size_t kMostGroups = 20;
constexpr size_t kMostTokens = 128;
constexpr size_t kLongestGroup = 255;
constexpr size_t kLongestQuotedName = 14;

struct Token {
  std::string text;
  bool quoted = false;
};

using Tokens = std::span<const Token>;

struct JobLetter {
  char letter;
  JobCode code;
  bool has_sub_options;
};

constexpr JobLetter kJobLetters[] = {
    {'S', JobCode::kSend, true},        {'R', JobCode::kReceive, true}, {'A', JobCode::kAppend, false},
    {'D', JobCode::kDelete, true},      {'N', JobCode::kMove, false},   {'T', JobCode::kSendTime, false},
    {'P', JobCode::kCommandFile, true},
};

std::string Capitalised(std::string_view text) { return os::ToMultibyte(os::ToUpper(os::FromMultibyte(text))); }
bool IsLinkOption(std::string_view text) { return os::EqualsNoCase(text.substr(0, 2), "/Y"); }

// A token ends at a blank outside quotes, and its text at its first closing quote. Nothing when a quote is left open.
std::optional<std::vector<Token>> TokenizeGroup(std::string_view group) {
  std::vector<Token> tokens;
  bool in_token = false;
  bool in_quotes = false;
  bool text_ended = false;
  for (const char c : group) {
    if (c == ' ' && !in_quotes) {
      in_token = false;
      continue;
    }
    const bool begins = !std::exchange(in_token, true);
    if (begins) {
      tokens.push_back({.quoted = c == '"'});
      text_ended = false;
    }
    if (c == '"') {
      text_ended |= std::exchange(in_quotes, !in_quotes);
      if (begins) continue;
    }
    if (!text_ended) tokens.back().text += c;
  }
  if (in_quotes) return std::nullopt;
  return tokens;
}

// Every "/" begins a group, even inside quotes, but a leading link option shares one with the option after it.
std::vector<std::string_view> SplitGroups(std::string_view line) {
  std::vector<std::string_view> groups;
  for (size_t start = line.find('/'); start != line.npos;) {
    size_t end = line.find('/', start + 1);
    if (groups.empty() && IsLinkOption(line.substr(start)) && end != line.npos) end = line.find('/', end + 1);
    groups.push_back(line.substr(start, end - start));
    start = end;
  }
  return groups;
}

bool CheckOptionCount(std::string_view line, size_t groups) {
  const auto tokens = TokenizeGroup(line);
  return groups <= kMostGroups && (!tokens || tokens->size() <= kMostTokens);
}

std::string JoinList(Tokens names) {
  std::string list;
  for (const Token& name : names) list.append(list.empty() ? "" : kListSeparator).append(name.text);
  return list;
}

class Parser {
 public:
  explicit Parser(const Dialect& dialect) : dialect_(dialect), link_(dialect) {}

  std::optional<Order> Parse(std::string_view line) {
    const bool has_options = line.find('/') != line.npos;
    if (!(has_options ? ParseGroups(line) : line.empty() || ParseQuotedName(line))) return std::nullopt;
    if (!link_.ApplyLinkSettings(order_.link)) return std::nullopt;
    if (order_.jobs.empty()) order_.jobs.push_back(job_);
    order_.shows_end_status = ReadLinkSetting(u"DISP") == 1U;
    return order_;
  }

 private:
  bool ParseQuotedName(std::string_view line) {
    const size_t start = line.find('"') + 1;
    if (!line.ends_with('"') || line.size() > kLongestQuotedName || start + 1 >= line.size()) return false;
    job_.first_text = Capitalised(line.substr(start, line.size() - 1 - start));
    return true;
  }

  bool ParseGroups(std::string_view line) {
    const auto groups = SplitGroups(line);
    if (!CheckOptionCount(line, groups.size())) return false;
    for (size_t index = 0; index < groups.size(); ++index) {
      auto tokens = TokenizeGroup(groups[index]);
      if (groups[index].size() > kLongestGroup || !tokens || (index > 0 && IsLinkOption(groups[index]))) return false;
      for (Token& token : *tokens) {
        if (!token.text.starts_with('/')) break;
        token.text = Capitalised(token.text);
      }
      is_setting_ = false;
      if (!ParseGroup(*tokens)) return false;
      if (!is_setting_ || !dialect_.has_setting_groups) order_.jobs.push_back(std::exchange(job_, {}));
    }
    return true;
  }

  bool ParseGroup(Tokens tokens) {
    if (IsLinkOption(tokens.front().text)) {
      if (!link_.ParseLinkOption(tokens.front().text)) return false;
      tokens = tokens.subspan(1);
      if (tokens.empty()) return true;
      if (!tokens.front().text.starts_with('/')) {
        job_.first_text = tokens.front().text;
        return tokens.size() == 1 && !job_.first_text.empty();
      }
    } else if (tokens.size() == 1) {
      ParseLoneOption(tokens.front().text);
      return true;
    }
    return ParseJobOptions(tokens.front().text, tokens.subspan(1));
  }

  // An option that needs operands and has none is taken as a serve job's identification.
  void ParseLoneOption(std::string_view option) {
    if (LetterOf(option) == 'T') {
      job_.code = JobCode::kSendTime;
    } else if (LetterOf(option) == 'W') {
      ApplySetting(option.substr(2, 1) == "1" ? "/W1" : "/W");
    } else if (!ApplySetting(option.substr(0, 2))) {
      job_.first_text = option;
    }
  }

  bool ParseJobOptions(std::string_view option, Tokens operands) {
    if (ApplySetting(option)) {
      if (operands.empty()) return true;
      job_.first_text = operands.front().text;
      return dialect_.has_setting_groups && operands.front().quoted;
    }
    const auto* row = std::ranges::find(kJobLetters, LetterOf(option), &JobLetter::letter);
    if (row == std::end(kJobLetters)) return false;
    constexpr size_t kMostSubOptions = 3;
    const std::string_view sub_options = option.substr(2);
    if (sub_options.size() > (row->has_sub_options ? kMostSubOptions : 0) ||
        sub_options.find_first_not_of("OR") != sub_options.npos) {
      return false;
    }
    job_ = {row->code, sub_options.find('O') != sub_options.npos, sub_options.find('R') != sub_options.npos};
    return TakeOperands(operands);
  }

  // False when the option is no setting.
  bool ApplySetting(std::string_view option) {
    const char letter = LetterOf(option);
    if (letter == 'W' && option.size() <= 3) {
      if (option == "/W" || option == "/W0") order_.window_mode = WindowMode::kHidden;
      if (option == "/W1") order_.window_mode = WindowMode::kShrunk;
    } else if (letter == '8' && option.size() == 2) {
      order_.link.plain_irda = true;
    } else if (letter == 'F' && option.size() == 2) {
      order_.shows_file_names = false;
    } else {
      return false;
    }
    is_setting_ = true;
    return true;
  }

  bool TakeOperands(Tokens operands) {
    switch (job_.code) {
      case JobCode::kSend:
      case JobCode::kReceive:
        if (operands.empty()) return false;
        job_.first_text = JoinList(operands.first(operands.size() - 1));
        job_.second_text = operands.back().text;
        return NamesFolder(job_.second_text);
      case JobCode::kAppend:
      case JobCode::kMove:
        if (operands.size() != 2) return false;
        job_.first_text = operands.front().text;
        job_.second_text = operands.back().text;
        return job_.code == JobCode::kMove || !NamesFolder(job_.second_text);
      case JobCode::kDelete: job_.first_text = JoinList(operands); return true;
      case JobCode::kCommandFile:
        if (!operands.empty()) job_.first_text = operands.back().text;
        return true;
      default: return operands.empty();
    }
  }

  // 0 for a letter that the program does not know.
  char LetterOf(std::string_view option) const {
    return option.size() > 1 && dialect_.option_letters.find(option[1]) != option.npos ? option[1] : '\0';
  }

  const Dialect& dialect_;
  LinkOption link_;
  Order order_;
  LinkJob job_;  // the record being filled
  bool is_setting_ = false;
};

}  // namespace

std::optional<Order> ParseCommandLine(std::string_view line, const Dialect& dialect) {
  return Parser(dialect).Parse(line);
}

}  // namespace nexor
