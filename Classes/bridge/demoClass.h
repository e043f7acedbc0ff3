#pragma once

// The game's conversation with the host app's Java side. Each call looks its Java static
// method up first and is skipped silently when there is none (no VM, as on the desktop, or
// an app without that method). The bridge keeps no state of its own. Main thread only: the
// host's callbacks (jni/AndroidJNI.cpp) hand themselves over to it before they act.
class demoClass {
  public:
    // The picture every share saves in the writable folder and hands to the host.
    static constexpr const char* kSavedPicture = "Image_Save.png";

    // Asks the host for its activity instance and drops it (the title screen's key release).
    static void getInstance();
    // Tells the host the current language, as the decimal text of `code`.
    static void My_LanguageCodeIs(int code);
    // Asks the application object for a full-screen ad.
    static void ShowFullScreenAd();
    // Hands "Image_Save.png", just saved in the writable folder, to the host's share sheet.
    static void Open_Share_Sheet();
    // Stores "isSmallAdLoaded" for the host.
    static void Small_Ad_Succesfully_Loaded(bool loaded);
    // Squeezes the running scene for the ad band by `ScalePixels` and stores the squeeze in
    // "Scale_Ratio" for every later scene. Does nothing when no scene runs. The host's ad-band
    // callback calls it after setting `ScalePixels`.
    static void ScaleMyView_Global();
};
