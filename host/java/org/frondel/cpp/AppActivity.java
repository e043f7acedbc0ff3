package org.frondel.cpp;

import brimwell.testhost.TestHost;

/** Stands in for the host app's activity; records what the library asks of it. */
public class AppActivity {
    private static final AppActivity instance = new AppActivity();

    public static AppActivity getInstance() {
        TestHost.record("getInstance");
        return instance;
    }

    public static void call_multilang(String code) {
        TestHost.record("call_multilang", code);
    }
}
