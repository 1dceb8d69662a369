#include "app/about.h"

#include "vantro_version.h"

namespace vantro {

std::string AboutText() {
  // Line by line: Chinese name, English name, version, free of charge, -, author, mail, instant
  // messaging, -, friends, -, reports and suggestions (ends with three spaces), improvement and
  // thanks, -.
  return "文件快投\n"
         "Vantro\n" VANTRO_NAME_VERSION
         "\n"
         "本软件为免费软件，欢迎自由使用。\n"
         "\n"
         "作者：Vantro 团队\n"
         "电子邮件：vantro-team@example.org\n"
         "QQ：无\n"
         "\n"
         "感谢每一位试用和测试本软件的用户！\n"
         "\n"
         "如果您发现错误或有任何建议，欢迎来信告诉我们。   \n"
         "我们会继续改进本软件，谢谢您的支持！\n";
}

std::string ThanksText() {
  return VANTRO_NAME_VERSION
      "\n"
      "\n"
      "感谢所有使用 Vantro 的朋友！\n"
      "您的每一条意见和建议都让它变得更好。\n"
      "\n"
      "Vantro 团队\n"
      "vantro-team@example.org";
}

}  // namespace vantro
