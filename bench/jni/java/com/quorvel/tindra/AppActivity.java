package com.quorvel.tindra;

// A quiet activity for the benchmarks: the methods the library calls, doing nothing, so that
// what is measured is the crossing itself.
public class AppActivity {
    static {
        System.loadLibrary("tindra");
    }

    public static void logEvent(String category, String action, String label) {}

    public static void onRatings(String first, String second) {}

    public static void sendNotification(int delay, String message, String id, String extra) {}

    public static void warmUp() {}
}
