package com.quillory.frondel.jni;

import brimwell.testhost.TestHost;

/**
 * Stands in for the host's bridge class: the static methods the library calls record
 * themselves; the natives are the library's callbacks, each reachable through its invoke_
 * helper so a test can make the JVM resolve and call it.
 */
public class AndroidJNI {
    public static void SaveImageAndroidJNI(String fileName) {
        TestHost.record("SaveImageAndroidJNI", fileName);
    }

    public static void taskbarRemoveCallback() {
        TestHost.record("taskbarRemoveCallback");
    }

    public native void ScaleMyView(String bandSize);

    public native void getMountFilePath(String folder);

    public native void isAdColonyAdAvailable();

    public native void AdColonyVideoShown();

    public native void saveShareCallback();

    public native void chartBoostClosed();

    public native void chartBoostFailed();

    public native void interstialAdClosed();

    public static void invoke_ScaleMyView(String bandSize) {
        new AndroidJNI().ScaleMyView(bandSize);
    }

    public static void invoke_getMountFilePath(String folder) {
        new AndroidJNI().getMountFilePath(folder);
    }

    public static void invoke_isAdColonyAdAvailable() {
        new AndroidJNI().isAdColonyAdAvailable();
    }

    public static void invoke_AdColonyVideoShown() {
        new AndroidJNI().AdColonyVideoShown();
    }

    public static void invoke_saveShareCallback() {
        new AndroidJNI().saveShareCallback();
    }

    public static void invoke_chartBoostClosed() {
        new AndroidJNI().chartBoostClosed();
    }

    public static void invoke_chartBoostFailed() {
        new AndroidJNI().chartBoostFailed();
    }

    public static void invoke_interstialAdClosed() {
        new AndroidJNI().interstialAdClosed();
    }
}
