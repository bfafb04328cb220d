#include "SamplePopups.h"

// Reading notes for the text below (the format's rules, not ours):
// - every key and object name follows a space, a tab or a comma, which is why each line is indented;
// - a value runs from one single quote to the next, so no text here holds an apostrophe, and none holds a brace;
// - the head only sets defaults while consent is still open (int_agree null): a player who has settled keeps the
//   choices when the stored copy of this text runs again at the next start;
// - a text element places its link's button when its text is set, so `text` comes after the size, alignment and
//   width that decide where the link's words fall;
// - every answer sets int_callback, so that an answer changed later from the settings menu is reported too.
// The popups' coordinates are in a 1024 × 768 frame around the popup container's centre, which the game scales by
// 680 / 768 × 1.19 on its 1024 × 680 stage: what shows of it is about ±480 across and ±320 down, so every popup
// keeps within ±305.
const std::string& SamplePopups::description() {
    static const std::string text = R"( btnMainConsent.scaleX:'0',
  onStart:' if (int_agree == null) [int_callback=null; int_iba=0; int_coppa=1; int_coppa_eu=1; str_content_rating=str_G; int_parental_check=0;];'
  popup_group: {
    popup_age: {
      vec_bg: { defPic:'VecBgHoney', x:'-440', y:'-305', width:'880', height:'610' }
      txt_title: { text:'How old are you?', textSize:'46', align:'center', color:'0x6B3E12', x:'-340', y:'-285', width:'680', height:'64' }
      txt_hint: { text:'Roll the wheel to the year you were born, then press Next.', textSize:'26', align:'center', color:'0x6B3E12', x:'-380', y:'-215', width:'760', height:'40' }
      scroll_year: { ageAdult:'18', x:'-130', y:'-70' }
      btn_keys: { text:'Type my age', textSize:'30', x:'-380', y:'185', onPress:' goto=popup_age_keys;' }
      btn_next: { text:'Next', alpha:'0.5', x:'80', y:'185', onPress:' if (scroll_year.yearMoved == true) [int_age=scroll_year.userAge; goto=popup_route;];' }
      ctrl_wheel: { onEf:' if (scroll_year.yearMoved == true) [btn_next.alpha=1;];' }
    }
    popup_age_keys: {
      vec_bg: { defPic:'VecBgBlue', x:'-440', y:'-305', width:'880', height:'610' }
      txt_title: { text:'Type your age', textSize:'46', align:'center', color:'0xFFFFFF', x:'-340', y:'-285', width:'680', height:'64' }
      agebtns9_keys: { x:'-120', y:'-215', scaleX:'0.85', scaleY:'0.85' }
      btn_list: { text:'Show a list', textSize:'30', x:'-380', y:'185', onPress:' goto=popup_age_grid;' }
      btn_ok: { text:'OK', x:'80', y:'185', onPress:' if (agebtns9_keys.correctValue == 1) [int_age=agebtns9_keys.userAge; goto=popup_route;];' }
    }
    popup_age_grid: {
      vec_bg: { defPic:'VecBgBlue', x:'-440', y:'-305', width:'880', height:'610' }
      txt_title: { text:'Tap your age', textSize:'46', align:'center', color:'0xFFFFFF', x:'-340', y:'-285', width:'680', height:'64' }
      agebtns20_grid: { x:'-215', y:'-212', scaleX:'0.8', scaleY:'0.8' }
      btn_ok: { text:'OK', x:'-110', y:'185', onPress:' if (agebtns20_grid.correctValue == 1) [int_age=agebtns20_grid.userAge; goto=popup_route;];' }
    }
    popup_route: {
      ctrl_route: { onStart:' if (int_age < 16) [int_coppa_eu=1;]; if (int_age >= 16) [int_coppa_eu=0;]; if (int_age < 13) [int_coppa=1; str_content_rating=str_G; goto=popup_parents_flag;]; if (int_age >= 13) [int_coppa=0; str_content_rating=str_PG; goto=popup_consent;];' }
    }
    popup_parents_flag: {
      pic_shade: { defPic:'BmpBgDark', alpha:'0.6', x:'-512', y:'-384', width:'1024', height:'768' }
      vec_bg: { defPic:'VecBgHoney', x:'-440', y:'-305', width:'880', height:'610' }
      txt_title: { text:'Ask a grown-up', textSize:'46', align:'center', color:'0x6B3E12', x:'-340', y:'-285', width:'680', height:'64' }
      txt_hint: { text:'Grown-ups: solve the sum to look at the ad settings.', textSize:'26', align:'center', color:'0x6B3E12', x:'-380', y:'-213', width:'760', height:'38' }
      prtask_gate: { version:'1', x:'-260', y:'-170' }
      btn_close: { text:'Back to the game', textSize:'28', x:'-110', y:'185', onPress:' if (int_agree == null) [int_iba=0; int_agree=1; btnMainConsent=1;]; goto=game;' }
      ctrl_gate: { onEf:' if (prtask_gate.state == 1) [int_parental_check=1; goto=popup_consent;]; if (prtask_gate.state == 3) [int_parental_check=0; int_iba=0; int_agree=1; int_callback=1; btnMainConsent=1; goto=game;];' }
    }
    popup_consent: {
      vec_bg: { defPic:'VecBgHoney', x:'-440', y:'-305', width:'880', height:'610' }
      txt_title: { text:'Ads in Pizza Chef', textSize:'46', align:'center', color:'0x6B3E12', x:'-340', y:'-285', width:'680', height:'64' }
      txt_body: { textSize:'28', align:'center', color:'0x6B3E12', x:'-380', y:'-200', width:'760', height:'260', text:'Pizza Chef is free because it shows ads. May we choose ads that fit your interests? You can change this later in the settings. Read our <a color=0xFF9715 underline=1 textSize=28 onPress=[goto=privacy;]>Privacy Policy</a> to learn more.' }
      btn_yes: { text:'Yes, that is fine', textSize:'28', x:'-380', y:'185', onPress:' int_iba=1; int_agree=1; int_callback=1; btnMainConsent=1; goto=game;' }
      btn_no: { text:'No, thank you', textSize:'28', color:'#A8D8FF', x:'80', y:'185', onPress:' int_iba=0; int_agree=1; int_callback=1; btnMainConsent=1; goto=game;' }
    }
  }
)";
    return text;
}
